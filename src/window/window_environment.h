// What the window needs to know of the process and the user: what building from the options
// needs, the folders of the folder actions, and the help file.
#pragma once

#include <string>

#include "options/options_environment.h"
#include "settings/folder_action.h"

namespace kesh {

struct WindowEnvironment : OptionsEnvironment {
  FolderActions::Places places;
  std::string program_name = "kesharborix";  // the program file's name, without its folder
};

// The environment of this process and user.
WindowEnvironment ProcessWindowEnvironment();

// The help file: the program file's name with the extension ".html", in the program's data
// folder ("kesharborix.html").
std::string HelpFileIn(const WindowEnvironment& env);

}  // namespace kesh
