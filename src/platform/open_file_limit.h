// The scan holds one open descriptor per folder level below the start folder; a low soft limit of
// open files would cut it short. The soft limit is raised to the hard one at start-up; where even
// that is reached, the scan goes on without holding every level open.
#pragma once

namespace kesh {

void RaiseOpenFileLimit();

}  // namespace kesh
