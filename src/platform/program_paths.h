// Where the program is: its own file, its data folder (style sheet, help), the current folder.
#pragma once

#include <string>

namespace kesh {

// The absolute path of the running program's file.
std::string ProgramFile();

// The data folder, ending in "/": <prefix>/share/kesharborix/ when the program runs installed as
// <prefix>/bin/<name> and that folder exists, otherwise the program file's own folder (the build
// tree).
std::string ProgramDataFolder();

// The process's current folder ("." when it cannot be told).
std::string CurrentFolder();

}  // namespace kesh
