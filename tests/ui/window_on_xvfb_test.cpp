// The window on a real X server, at one and at two device pixels per pixel: a screenshot of each
// page and of the About window (kept in the build folder's screenshots/), with every text measured
// against its box, the group box frames against the controls inside them, the faces against the
// scale, and the About window's place against the main window's.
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

TEST(WindowOnXvfb, EveryPageAndTheAboutWindowLookRightAtEachScale) {
  const std::string xvfb_run = OnPath("xvfb-run");
  if (xvfb_run.empty() || OnPath("Xvfb").empty() || OnPath("xauth").empty())
    GTEST_SKIP() << "xvfb-run, Xvfb or xauth is not installed";
  struct Scale {
    const char* factor;
    const char* folder;
  };
  for (const Scale& scale : {Scale{"1", ""}, Scale{"2", "scale-2"}}) {
    SCOPED_TRACE(scale.factor);
    ProgramOptions on_x;
    on_x.env = {{"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", scale.factor}};
    const std::filesystem::path folder = std::filesystem::path(KESH_SCREENSHOT_DIR) / scale.folder;
    const ProgramResult shots = RunProgram(
        xvfb_run, {"-a", "-s", "-screen 0 1600x1200x24", KESH_WINDOW_SHOTS, folder.string()}, on_x);
    EXPECT_EQ(shots.status, 0) << shots.out << shots.err;
    EXPECT_EQ(shots.out, "the window looks right\n");
    for (const char* shot :
         {"TabSheetBasic", "TabSheetExtra", "TabSheetHtml", "TabSheetExplorer", "FormAbout"})
      EXPECT_TRUE(std::filesystem::exists(folder / (std::string(shot) + ".png"))) << shot;
  }
}

}  // namespace
}  // namespace kesh::test_support
