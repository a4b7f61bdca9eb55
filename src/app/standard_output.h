// Standard output of the program's own texts (the help, the version, the list of presets), and its
// end: what was written there is only known to have arrived once the last flush and the close
// have succeeded.
#pragma once

#include <string_view>

namespace kesh {

// Writes text to standard output; the reason of the first failure is kept for the close.
void WriteStandardOutput(std::string_view text);

// Flushes and closes standard output. When a write, the flush or the close failed (a full disk,
// /dev/full, a closed descriptor), says so with the reason on standard error and turns a status of
// 0 into 1; any other status is kept.
int CloseStandardOutput(int status);

}  // namespace kesh
