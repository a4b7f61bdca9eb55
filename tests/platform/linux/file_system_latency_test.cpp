/*
 * Checks that kernel-backed folders such as /proc, and a path that does not exist, are not
 * latency-bound.
 */
#include "platform/file_system_latency.h"

#include <gtest/gtest.h>

namespace kesh {
namespace {

TEST(FileSystemLatencyTest, KernelFileSystemsAreNotLatencyBound) {
  for (const char* folder : {"/proc", "/dev", "/sys"})
    EXPECT_FALSE(IsOnLatencyBoundFileSystem(folder)) << folder;
  EXPECT_FALSE(IsOnLatencyBoundFileSystem("/no/such/folder"));
}

}  // namespace
}  // namespace kesh
