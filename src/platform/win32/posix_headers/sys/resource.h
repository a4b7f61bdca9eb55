// The limit of open files as the scanner (src/tree) still asks for it, on Windows: the platform's
// OpenFileLimit. Found before the system's headers for the scanner's sources only
// (src/CMakeLists.txt); goes with win32/posix_names.h.
#pragma once

#include "platform/open_file_limit.h"

using rlim_t = unsigned long long;
inline constexpr int RLIMIT_NOFILE = 7;
inline constexpr rlim_t RLIM_INFINITY = ~rlim_t{0};

struct rlimit {
  rlim_t rlim_cur;
  rlim_t rlim_max;
};

inline int getrlimit(int, rlimit* limit) {
  limit->rlim_cur = limit->rlim_max = kesh::OpenFileLimit();
  return 0;
}
