// A build without a window, from the command line to the exit status.
#pragma once

#include "app/command_line.h"

namespace kesh {

inline constexpr int kExitBuilt = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The report was written whole, but some folders or entries could not be read (each is named on
// standard error).
inline constexpr int kExitIncomplete = 3;
// Stopped: 128 and the number of the signal that stopped it (130 for Ctrl+C).
inline constexpr int kExitStoppedBase = 128;

int RunHeadlessBuild(const CommandLine& line);

}  // namespace kesh
