// The Windows program is built without its window: what would open the window shows the usage,
// as the headless build on Linux does.
#include "app/window_module.h"
#include "app/standard_output.h"
#include "app/usage_text.h"

namespace kesh {

int OpenWindow(int, char**, const std::vector<std::string>&) {
  WriteStandardOutput(UsageText());
  return 0;
}

}  // namespace kesh
