// Where the program is: its own file, its data folder (style sheet, help), the current folder.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// The absolute path of the running program's file.
std::string ProgramFile();

// A folder of the program's files, ending in "/": <prefix>/<installed>/ when the program runs
// installed as <prefix>/bin/<name> and that folder exists, otherwise the program file's own folder
// (the build tree).
std::string ProgramFolder(std::string_view installed);

// The data folder (style sheet, help): ProgramFolder("share/kesharborix").
std::string ProgramDataFolder();

// The process's current folder ("." when it cannot be told).
std::string CurrentFolder();

// A name of path the system can open: a path inside the current folder that is too long to open
// as it stands (Linux: PATH_MAX and over, as the current folder itself may be) becomes relative
// to it, "./..."; any other path is returned as it is.
std::string OpenablePath(const std::string& path);

}  // namespace kesh
