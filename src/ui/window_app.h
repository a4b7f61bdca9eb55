// The program with its window: the main window over the user's presets, until it is closed. This
// is the entry of the window module, which the program loads only when the window opens (see
// app/window_module.h); its name is looked up in the module, so it has C linkage.
#pragma once

#include <string>
#include <vector>

namespace kesh {

// Opens the main window with the command line's arguments (start folder, depth) and runs it until
// it is closed; returns the exit status. The caller has made sure there is a display.
extern "C" [[gnu::visibility("default")]] int RunWindowApp(
    int argc, char** argv, const std::vector<std::string>& arguments);

using WindowEntry = decltype(&RunWindowApp);
inline constexpr const char* kWindowEntryName = "RunWindowApp";

}  // namespace kesh
