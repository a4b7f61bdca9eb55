// The scan holds one open descriptor per folder level below the start folder; a low soft limit of
// open files would cut it short. The soft limit is raised to the hard one at start-up; where even
// that is reached, the scan goes on without holding every level open.
#pragma once

#include <cstddef>

namespace kesh {

void RaiseOpenFileLimit();

// How many descriptors the process may hold open at once: the soft limit (at most 2^20 when it is
// unlimited; 0 when it cannot be told). Windows: the C runtime's 2048.
size_t OpenFileLimit();

}  // namespace kesh
