#include "window/window_environment.h"

#include "platform/locale_data.h"
#include "platform/program_paths.h"

namespace kesh {

WindowEnvironment ProcessWindowEnvironment() {
  WindowEnvironment env;
  env.build.locale = LoadLocaleData(UserTimeLocaleName());
  env.store = {CurrentFolder(), ProgramDataFolder(), DefaultDateTimeFormat(env.build.locale)};
  env.places = FolderActions::Places::FromEnvironment();
  return env;
}

std::string HelpFileIn(const StoreEnvironment& env) {
  return env.program_folder + "KeshArborix.html";
}

}  // namespace kesh
