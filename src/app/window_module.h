// The window lives in a module of its own (the Qt view with its copy of the core), loaded only
// when the window opens, so that the command-line modes start without loading any Qt library. The
// module sits beside the program in the build tree and in a private folder of <prefix>/lib when
// installed (KESH_MODULE_DIR); the program looks up its entry by name (ui/window_app.h) and hands
// over the command line. The module stays loaded until the process ends. On Windows the program
// has two faces instead: the window's (kesharborix.exe), which links the window, and the
// console's (kesharborix.com), which starts the window's program to open it (app/win32/).
#pragma once

#include <string>
#include <vector>

namespace kesh {

// Whether a window can be shown: a display (X11 or Wayland) or a Qt platform is named in the
// environment.
bool HasDisplay();

// The line printed instead of the window when there is no display.
inline constexpr const char* kNoDisplayMessage =
    "kesharborix: нет дисплея для окна; для отчёта без окна: kesharborix --build ...";

// Loads the window module and runs the window until it is closed; returns its exit status.
// Without a display, or when the module cannot be loaded, it says so on standard error and
// returns 1.
int OpenWindow(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace kesh
