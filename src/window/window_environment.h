// What the window needs to know of the process and the user: where loading a preset takes its
// defaults from, the locale of a build, the folders of the folder actions, and the help file.
#pragma once

#include <string>

#include "settings/folder_action.h"
#include "settings/preset_store.h"
#include "window/window_build.h"

namespace kesh {

struct WindowEnvironment {
  StoreEnvironment store;  // current folder, the program's data folder, the date/time default
  BuildEnvironment build;  // the user's locale
  FolderActions::Places places;
  std::string program_name = "kesharborix";  // the program file's name, without its folder
};

// The environment of this process and user.
WindowEnvironment ProcessWindowEnvironment();

// The help file: the program file's name with the extension ".html", in the program's data
// folder ("kesharborix.html").
std::string HelpFileIn(const WindowEnvironment& env);

}  // namespace kesh
