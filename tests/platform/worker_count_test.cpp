/*
 * Pins the worker count: a usable KESH_THREADS value is capped at 128, anything else yields 0, and
 * the default then decides.
 */
#include "platform/worker_count.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesh {
namespace {

TEST(WorkerCountTest, KeshThreadsDecidesWhenItNamesACount) {
  const struct {
    const char* value;
    int expected;  // 0: the default decides
  } cases[] = {
      {nullptr, 0}, {"", 0},  {"0", 0},     {"-3", 0},    {"four", 0},
      {"1", 1},     {"4", 4}, {"128", 128}, {"500", 128},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChosenWorkerCount(c.value), c.expected) << (c.value ? c.value : "unset");
}

TEST(WorkerCountTest, LatencyBoundFileSystemsGetMoreThreadsThanCores) {
  const int local = DefaultWorkerCount(false);
  // Local folders get one thread per usable processor, up to 64; the other kind gets at least 32
  // on any machine.
  EXPECT_EQ(local, std::min(UsableProcessors(), 64));
  EXPECT_GE(DefaultWorkerCount(true), 32);
}

}  // namespace
}  // namespace kesh
