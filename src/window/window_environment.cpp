/*
 * Collects the process's locale, folders, thread setting and program name for the window, and
 * derives the help file's path from them.
 */
#include "window/window_environment.h"

#include <cstdlib>

#include "platform/locale_data.h"
#include "platform/paths.h"
#include "platform/program_paths.h"
#include "platform/worker_count.h"

namespace kesh {

WindowEnvironment ProcessWindowEnvironment() {
  WindowEnvironment env;
  env.build.locale = LoadLocaleData(UserTimeLocaleName());
  env.build.scan_threads = ChosenWorkerCount(std::getenv("KESH_THREADS"));
  // Needs the locale loaded above, from which the default date format is taken.
  env.store = {CurrentFolder(), ProgramDataFolder(), DefaultDateTimeFormat(env.build.locale)};
  env.places = FolderActions::Places::FromEnvironment();
  const std::string program = ProgramFile();
  // An unknown program path leaves the default name standing, so the help file still has one.
  if (!program.empty()) env.program_name = ExtractFileName(program);
  return env;
}

std::string HelpFileIn(const WindowEnvironment& env) {
  return env.store.program_folder + ChangeFileExt(env.program_name, ".html");
}

}  // namespace kesh
