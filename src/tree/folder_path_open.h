// What both scanners need to open a folder below one they hold: they keep only some folders open,
// and open the others again by their path, one component at a time, when the limit of open files
// is in the way.
#pragma once

#include <string_view>

namespace kesh {

// Whether an open failed for want of descriptors (the process's or the system's).
bool IsOutOfDescriptors(int error);

// Opens the folder relative names below the folder open as from_fd ("a/b/c"; a trailing "/" is
// allowed) one component at a time, none of them followed if it is a link, with at most two
// descriptors open at once. Returns the descriptor, or -1 with errno set.
int OpenFolderBelow(int from_fd, std::string_view relative);

}  // namespace kesh
