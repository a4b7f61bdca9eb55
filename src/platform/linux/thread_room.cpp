/*
 * Caps a wanted thread count by the process's address space limit; with no limit, or when a query
 * fails, the count comes back unchanged.
 */
#include "platform/thread_room.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>

namespace kesh {

int ThreadsWithRoom(int wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  pthread_attr_t attributes;
  size_t stack = 0;
  if (::pthread_getattr_default_np(&attributes) != 0) return wanted;
  ::pthread_attr_getstacksize(&attributes, &stack);
  ::pthread_attr_destroy(&attributes);
  if (stack == 0) return wanted;
  // Stacks may take a quarter of the limit: 4 GiB with 8 MiB stacks gives 128 threads. The result
  // is 0 when not even one stack fits.
  const rlim_t room = limit.rlim_cur / 4 / stack;
  return static_cast<int>(std::min<rlim_t>(room, static_cast<rlim_t>(std::max(wanted, 0))));
}

}  // namespace kesh
