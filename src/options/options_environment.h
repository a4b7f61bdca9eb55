// What building from the options needs to know of the process and the user: where loading a
// preset takes its defaults from, and the locale and threads of a build.
#pragma once

#include "options/options_build.h"
#include "settings/preset_store.h"

namespace kesh {

struct OptionsEnvironment {
  StoreEnvironment store;  // current folder, the program's data folder, the date/time default
  BuildEnvironment build;  // the user's locale, the scan's threads
};

// The environment of this process and user.
OptionsEnvironment ProcessOptionsEnvironment();

}  // namespace kesh
