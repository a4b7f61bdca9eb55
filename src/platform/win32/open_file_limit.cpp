#include "platform/open_file_limit.h"

namespace kesh {

// Windows has no limit of open files to raise: handles are bounded by memory, and the C runtime's
// 2048 descriptors are far more than the 256 folder levels a scan holds open.
void RaiseOpenFileLimit() {}

size_t OpenFileLimit() { return 2048; }

}  // namespace kesh
