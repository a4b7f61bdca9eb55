// A build without a window, from the command line to the exit status.
#pragma once

#include "app/command_line.h"

namespace kesh {

inline constexpr int kExitBuilt = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 130;

int RunHeadlessBuild(const CommandLine& line);

}  // namespace kesh
