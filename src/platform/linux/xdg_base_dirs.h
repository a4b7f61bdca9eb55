// The user's folders by the XDG base directory rules: a variable counts only when it holds an
// absolute path, otherwise its default below the home folder applies.
#pragma once

#include <string>
#include <vector>

namespace kesh {

// $HOME, or the home folder of the user's account entry when it is unset.
std::string HomeFolder();

// $XDG_DATA_HOME, default ~/.local/share; without a trailing "/".
std::string XdgDataHome();

// $XDG_CONFIG_HOME, default ~/.config; without a trailing "/".
std::string XdgConfigHome();

// The system configuration folders in order of preference: $XDG_CONFIG_DIRS, default /etc/xdg.
std::vector<std::string> XdgConfigDirs();

// The system data folders in order of preference: $XDG_DATA_DIRS, default /usr/local/share and
// /usr/share.
std::vector<std::string> XdgDataDirs();

}  // namespace kesh
