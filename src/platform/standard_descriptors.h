// The three standard descriptors at start-up. When the program is started with one of them closed
// (2>&-), the next file it opens would take that number, and its own messages or report would
// land in that file. Each closed one is therefore held by /dev/null, opened in the direction the
// descriptor is not used for: the number is taken, while writes to standard output or error still
// fail as they would on the closed descriptor (EBADF), so a lost report is still noticed.
#pragma once

namespace kesh {

void HoldClosedStandardDescriptors();

}  // namespace kesh
