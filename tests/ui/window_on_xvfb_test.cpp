// The window on a real X server: a screenshot of each page and of the About window (kept in the
// build folder's screenshots/), with every text measured against its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace kesh::test_support {
namespace {

// The program's full path, or empty when it is not installed.
std::string OnPath(const std::string& program) {
  const ProgramResult found = RunProgram("/bin/sh", {"-c", "command -v " + program});
  return found.status == 0 ? found.out.substr(0, found.out.find('\n')) : std::string();
}

TEST(WindowOnXvfb, EveryPageAndTheAboutWindowShowTheirTextsWhole) {
  const std::string xvfb_run = OnPath("xvfb-run");
  if (xvfb_run.empty() || OnPath("Xvfb").empty() || OnPath("xauth").empty())
    GTEST_SKIP() << "xvfb-run, Xvfb or xauth is not installed";
  ProgramOptions on_x;
  on_x.env = {{"QT_QPA_PLATFORM", "xcb"}};
  const ProgramResult shots = RunProgram(
      xvfb_run, {"-a", "-s", "-screen 0 800x600x24", KESH_WINDOW_SHOTS, KESH_SCREENSHOT_DIR}, on_x);
  EXPECT_EQ(shots.status, 0) << shots.out << shots.err;
  EXPECT_EQ(shots.out, "all texts fit\n");
  for (const char* shot :
       {"TabSheetBasic", "TabSheetExtra", "TabSheetHtml", "TabSheetExplorer", "FormAbout"}) {
    const std::filesystem::path file =
        std::filesystem::path(KESH_SCREENSHOT_DIR) / (std::string(shot) + ".png");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
}

}  // namespace
}  // namespace kesh::test_support
