/*
 * Gathers the current user's locale, thread count and folders into one value; the locale is loaded
 * first because the store's default date format is derived from it.
 */
#include "options/options_environment.h"

#include <cstdlib>

#include "platform/locale_data.h"
#include "platform/paths.h"
#include "platform/program_paths.h"
#include "platform/worker_count.h"

namespace kesh {

OptionsEnvironment ProcessOptionsEnvironment() {
  OptionsEnvironment env;
  env.build.locale = LoadLocaleData(UserTimeLocaleName());
  env.build.scan_threads = ChosenWorkerCount(std::getenv("KESH_THREADS"));
  env.store = {CurrentFolder(), ProgramDataFolder(), DefaultDateTimeFormat(env.build.locale)};
  return env;
}

}  // namespace kesh
