// The file that the open-result command hands to the desktop's opener.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// The text itself when a file (not a folder) of that name exists; otherwise the first word of the
// text parsed like a command line: leading blanks skipped, a double quote toggles quoting and is
// dropped, a blank outside quotes ends the word.
std::string ResultFileToOpen(const std::string& text);

// Whether the folder a file name lies in exists (the current folder for a bare name).
bool FolderOfFileExists(std::string_view name);

}  // namespace kesh
