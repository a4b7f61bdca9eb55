#include "platform/worker_count.h"

#include <algorithm>

#include "platform/integer_parser.h"

namespace kesh {

namespace {
// More threads than this buy nothing but contention for one scan: on a local disk, and even where
// every call waits.
constexpr int kMostLocalWorkers = 64;
constexpr int kMostWorkers = 128;
// Calls in flight on a latency-bound file system: where the scan over sshfs and over a file system
// served from user space stops getting faster (bench/README.md has the figures).
constexpr int kLatencyBoundWorkers = 64;
}  // namespace

int ChosenWorkerCount(const char* value) {
  if (value == nullptr) return 0;
  const auto number = ParseInteger(value);
  return number && *number >= 1 ? std::min(*number, kMostWorkers) : 0;
}

int DefaultWorkerCount(bool latency_bound) {
  return latency_bound ? kLatencyBoundWorkers : std::min(UsableProcessors(), kMostLocalWorkers);
}

}  // namespace kesh
