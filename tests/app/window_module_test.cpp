// The window's libraries are loaded by the window alone: the command-line modes start without any
// Qt library, as the dynamic loader's own record of the files it loads shows (LD_DEBUG=files), and
// the window's module is found beside the program or named when it is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kBinary = KESH_BINARY;

class WindowModule : public ::testing::Test {
 protected:
  // Runs the program with the loader's record of loaded files written under the temporary folder;
  // returns that record (one file per process, named after its id).
  std::string RunRecordingLoads(const std::vector<std::string>& args, ProgramOptions options = {}) {
    const std::string record = dir_ / "loads";
    std::filesystem::remove_all(record);
    std::filesystem::create_directory(record);
    options.env.insert(options.env.end(), {{"XDG_CONFIG_HOME", dir_ / "config"},
                                           {"LD_DEBUG", "files"},
                                           {"LD_DEBUG_OUTPUT", record + "/ld"}});
    last_ = RunProgram(kBinary, args, options);
    std::string loads;
    for (const auto& entry : std::filesystem::directory_iterator(record))
      loads += ReadFile(entry.path());
    return loads;
  }

  TempDir dir_;
  ProgramResult last_;
};

TEST_F(WindowModule, TheCommandLineModesLoadNoQtLibrary) {
  MakeFile(dir_ / "Work/a.txt", 10);
  struct Mode {
    std::vector<std::string> args;
    int status;
  };
  const Mode modes[] = {
      {{"--build", "-o", dir_ / "out.txt", dir_ / "Work"}, 0},
      {{"--build", "--set", "ResultType=2", "-o", dir_ / "out.html", dir_ / "Work"}, 0},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--list-presets"}, 0},
      {{"--no-such-option"}, 2}};
  ProgramOptions with_display;
  with_display.env = {{"QT_QPA_PLATFORM", "offscreen"}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.args.front());
    const std::string loads = RunRecordingLoads(mode.args, with_display);
    EXPECT_EQ(last_.status, mode.status) << last_.err;
    EXPECT_THAT(loads, HasSubstr("libc.so"));  // the record is there
    EXPECT_THAT(loads, Not(HasSubstr("libQt")));
    EXPECT_THAT(loads, Not(HasSubstr("kesharborix-window")));
  }
}

// A platform Qt does not have makes Qt end the window's start-up at once, after the module and Qt
// are loaded.
TEST_F(WindowModule, TheWindowLoadsItsModuleFromBesideTheProgram) {
  ProgramOptions unknown_platform;
  unknown_platform.env = {{"QT_QPA_PLATFORM", "no-such-platform"}};
  const std::string loads = RunRecordingLoads({dir_.path()}, unknown_platform);
  const std::string beside = std::filesystem::path(kBinary).parent_path() / "kesharborix-window.so";
  EXPECT_THAT(loads, HasSubstr("file=" + beside));
  EXPECT_THAT(loads, HasSubstr("libQt6Widgets"));
  EXPECT_THAT(last_.err, HasSubstr("no-such-platform"));
}

TEST(WindowModuleMissing, TheProgramNamesTheModuleAndPointsToTheCommandLine) {
  TempDir dir;
  const std::string alone = dir / "kesharborix";
  std::filesystem::copy_file(kBinary, alone);
  ProgramOptions with_display;
  with_display.env = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", dir / "config"}};
  const ProgramResult run = RunProgram(alone, {dir.path()}, with_display);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, StartsWith("kesharborix: модуль окна не загружается: " + dir.path() +
                                  "/kesharborix-window.so: "));
  EXPECT_THAT(run.err, EndsWith("; для отчёта без окна: kesharborix --build ...\n"));
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kesh::test_support
