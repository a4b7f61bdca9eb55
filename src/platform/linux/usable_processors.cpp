/*
 * Counts the processors in the calling thread's affinity mask, not those installed; a failed query
 * gives 1.
 */
#include <sched.h>

#include <algorithm>

#include "platform/worker_count.h"

namespace kesh {

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

}  // namespace kesh
