// Whether the desktop's launchers can run an application's desktop entry here: the entry as the
// XDG data folders hold it, its program on PATH, and a terminal when it runs in one. This tells in
// advance the failures that a detached launch would only show on its standard error
// ("x-terminal-emulator: not found").
#pragma once

#include <string>

namespace kesh {

// id is the entry's desktop file id as xdg-mime names it ("viewer.desktop", "kde4-viewer.desktop"
// for kde4/viewer.desktop). An entry that is not found is not judged: a desktop may know places
// of its own.
bool DesktopEntryCanRun(const std::string& id);

}  // namespace kesh
