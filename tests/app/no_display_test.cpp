// Without a display the program does not open its window: it says so and points to --build.
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace kesh::test_support {
namespace {

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
  ProgramOptions no_display;
  no_display.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
  const ProgramResult run = RunProgram(KESH_BINARY, {"/tmp"}, no_display);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "kesharborix: нет дисплея для окна; для отчёта без окна: kesharborix --build ...\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kesh::test_support
