// Without a display the program does not open its window: it says so and points to --build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace kesh::test_support {
namespace {

// The window's command line takes a folder and a depth and ignores further arguments: they reach
// the window's start-up, which finds no display.
TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
  ProgramOptions no_display;
  no_display.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"/tmp"}, std::vector<std::string>{"/tmp", "3", "extra", "more"}}) {
    const ProgramResult run = RunProgram(KESH_BINARY, arguments, no_display);
    EXPECT_EQ(run.status, 1) << arguments.size();
    EXPECT_EQ(run.err,
              "kesharborix: нет дисплея для окна; для отчёта без окна: kesharborix --build ...\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace kesh::test_support
