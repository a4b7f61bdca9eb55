/*
 * Raises the soft limit on open descriptors to the hard one, and reports the soft limit in force.
 */
#include "platform/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace kesh {

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

size_t OpenFileLimit() {
  // Unlimited and larger values are reported as 1048576; 0 means the limit could not be read.
  constexpr rlim_t kMost = rlim_t{1} << 20;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  return static_cast<size_t>(limit.rlim_cur == RLIM_INFINITY ? kMost
                                                             : std::min(limit.rlim_cur, kMost));
}

}  // namespace kesh
