// The program with its window: the main window over the user's presets, until it is closed.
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

// Opens the main window with the command line's arguments (start folder, depth) and runs it until
// it is closed; returns the exit status. Without a display it prints the line above and returns 1.
int RunWindowApp(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace kesh
