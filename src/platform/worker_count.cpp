#include "platform/worker_count.h"

#include <sched.h>

#include <algorithm>

#include "platform/integer_parser.h"

namespace kesh {

namespace {
// More threads than this buy nothing but contention for one scan.
constexpr int kMostWorkers = 64;
}  // namespace

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

int WorkerCount(const char* value) {
  if (value != nullptr) {
    if (const auto number = ParseInteger(value); number && *number >= 1)
      return std::min(*number, kMostWorkers);
  }
  return std::min(UsableProcessors(), kMostWorkers);
}

}  // namespace kesh
