// The window face of the Windows program (kesharborix.exe, a program without a console): the
// window is linked into it, Qt with it, so it opens directly.
#include "app/window_module.h"

#include "ui/window_app.h"

namespace kesh {

bool HasDisplay() { return true; }

int OpenWindow(int argc, char** argv, const std::vector<std::string>& arguments) {
  return RunWindowApp(argc, argv, arguments);
}

}  // namespace kesh
