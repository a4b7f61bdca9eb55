#include <gtest/gtest.h>

#include "support/run_program.h"

namespace kesh::test_support {
namespace {

TEST(WindowsCli, Version) {
  const ProgramResult result = RunProgram(KESH_BINARY, {"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "KeshArborix 1.8\n");
}

}  // namespace
}  // namespace kesh::test_support
