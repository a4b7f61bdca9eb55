#include "window/window_environment.h"

#include "platform/paths.h"
#include "platform/program_paths.h"

namespace kesh {

WindowEnvironment ProcessWindowEnvironment() {
  WindowEnvironment env;
  static_cast<OptionsEnvironment&>(env) = ProcessOptionsEnvironment();
  env.places = FolderActions::Places::FromEnvironment();
  const std::string program = ProgramFile();
  if (!program.empty()) env.program_name = ExtractFileName(program);
  return env;
}

std::string HelpFileIn(const WindowEnvironment& env) {
  return env.store.program_folder + ChangeFileExt(env.program_name, ".html");
}

}  // namespace kesh
