// End-to-end: headless builds from the user's stored presets, in a temporary configuration folder
// holding a real settings file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "settings/linux/file_registry.h"
#include "settings/preset_store.h"
#include "settings/settings_test_support.h"
#include "support/run_program.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

using ::testing::HasSubstr;
using Values = std::vector<std::pair<std::string, RegValue>>;

// Runs the real program binary against presets written into a settings file under a temporary
// configuration folder, then checks its exit status, output, error text and report files. The
// tests write presets through store_, while the child process finds the same file through
// XDG_CONFIG_HOME. Tests that expect a run to leave the settings alone take a ConfigFiles()
// snapshot after the last write and compare it once the run has ended. Status 0 stands for a
// finished run, 1 for a run that failed and 2 for wrong usage.
const std::string kBinary = KESH_BINARY;

// GoogleTest constructs a new fixture for each test, so presets stored by one test are not there
// for the next.
class CliPreset : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir_ / "Work/a.txt");
    MakeFile(dir_ / "Work/Sub/b.txt");
    MakeFile(dir_ / "Other/c.txt");
    // Lies below what a run with the level "1" reports: Deep itself is listed and d.txt is not,
    // which shows that the limit took effect.
    MakeFile(dir_ / "Other/Deep/d.txt");
  }

  // The key is created before its values, so an empty list still leaves a preset that exists and
  // gets listed.
  void Store(std::string_view preset, const Values& values) {
    const std::string path = PresetKeyPath(preset);
    store_.CreateKey(path);
    for (const auto& [name, value] : values) store_.SetValue(path, name, value);
  }

  // A flat list of names with its header line, from the start folder (stored with its "/", so
  // that start-up keeps the stored result file).
  Values FlatNames(const std::string& start_dir) {
    // Each ShowInfo value begins with a zero byte, and reports built from this preset hold names
    // alone, with no sizes or dates.
    return {{"StartDir", Str(start_dir + "/")},
            {"ResultFile", Str(dir_ / "stored.txt")},
            {"ResultType", Dword(1)},
            {"ShowHeaders", Dword(1)},
            {"RelativePaths", Dword(1)},
            {"ShowInfoSize", Bytes({'\0', '\1'})},
            {"ShowInfoCTime", Bytes({'\0', '\2'})},
            {"ShowInfoMTime", Bytes({'\0', '\3'})},
            {"ShowInfoAttr", Bytes({'\0', '\4'})}};
  }

  // Hands back the status unchecked, because many of the tests expect a run to fail.
  ProgramResult Run(std::vector<std::string> args) {
    ProgramOptions options;
    options.env = {{"XDG_CONFIG_HOME", config_.path()}};
    return RunProgram(kBinary, args, options);
  }

  // Every file of the configuration folder with its content.
  std::vector<std::pair<std::string, std::string>> ConfigFiles() {
    // Folders are recorded with empty text, so an empty result means that not even a folder was
    // made.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config_.path()))
      files.emplace_back(entry.path(), entry.is_regular_file() ? ReadFile(entry.path()) : "");
    return files;
  }

  TempDir dir_;
  TempDir config_;
  // Members are initialised in the order they are declared. The variable needs the path of
  // config_, and store_ takes DefaultPath() only once the variable is set; in another order the
  // presets would not land where the child process looks for them.
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.path()};
  FileRegistry store_{FileRegistry::DefaultPath()};
};

TEST_F(CliPreset, TheStoredPresetLoadsWithTheCommandLineOverIt) {
  Store("Список", FlatNames(dir_ / "Work"));
  const auto stored = ConfigFiles();

  // Neither a folder nor a result file is given here, so both must come from the preset.
  ProgramResult result = Run({"--build", "--preset", "Список"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "stored.txt"),
            ToCodePage("Название\r\n") + "./\r\n./a.txt\r\n./Sub\r\n./Sub/b.txt\r\n");

  // The name in lower case must find the same preset. The header setting, result file, folder and
  // level are overridden, while the flat form and the relative paths still come from the preset.
  result = Run({"--build", "--preset=список", "--set", "ShowHeaders=0", "-o", dir_ / "out.txt",
                dir_ / "Other", "1"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), "./\r\n./c.txt\r\n./Deep\r\n");
  EXPECT_EQ(ConfigFiles(), stored);
}

TEST_F(CliPreset, TheUnnamedPresetNeedsNoSettingsFile) {
  // The empty name and the label shown in the list both mean the unnamed preset.
  for (const char* name : {"", "<без названия>"}) {
    const ProgramResult result = Run({"--build", "--preset", name, "--set", "FilePref=>", "-o",
                                      dir_ / "out.txt", dir_ / "Other", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The prefix ">" goes before file names only, so c.txt gets it and the folder Deep does not.
    // The operator / binds tighter than +, so the path is complete before the report text is
    // appended.
    EXPECT_EQ(ReadFile(dir_ / "out.txt"), dir_ / "Other/" + "\r\n|--->c.txt\r\n`---Deep\r\n");
  }
  EXPECT_TRUE(ConfigFiles().empty());
}

TEST_F(CliPreset, APresetThatDoesNotExistIsAUsageError) {
  // Shared by two situations: no settings file at all, and a file that holds only another preset.
  const auto run = [&] {
    const ProgramResult result =
        Run({"--build", "--preset", "Нет", "-o", dir_ / "out.txt", dir_ / "Work"});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("нет настройки \"Нет\""));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt"));
  };
  run();
  EXPECT_TRUE(ConfigFiles().empty());  // no settings file is made for it

  // A preset without values is enough to make the settings file exist.
  Store("Другая", {});
  const auto stored = ConfigFiles();
  run();
  EXPECT_EQ(ConfigFiles(), stored);
}

TEST_F(CliPreset, AFailedLoadEndsTheRunBeforeAnythingIsOpened) {
  // Old content that must survive both failed runs; opening the file for writing too early would
  // empty it.
  WriteFile(dir_ / "out.txt", "old");
  // SortMode is stored as text where a number is expected. The valid ResultType beside it does not
  // save the load.
  Store("Сломанная", {{"ResultType", Dword(1)}, {"SortMode", Str("2")}});
  ProgramResult result = Run({"--build", "--preset", "Сломанная", "-o", dir_ / "out.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr("Invalid data type for 'SortMode'"));

  WriteFile(store_.path(), "[HKEY_CURRENT_USER\\Software]\r\n\"broken");
  const auto damaged = ConfigFiles();
  // The unnamed preset needs no settings file, yet a damaged one that is there still ends the run.
  result = Run({"--build", "--preset", "", "-o", dir_ / "out.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr(store_.path()));
  EXPECT_EQ(ConfigFiles(), damaged);

  EXPECT_EQ(ReadFile(dir_ / "out.txt"), "old");
}

TEST_F(CliPreset, ASettingsFileThatCannotBeReadIsAFailureNotAnEmptyStore) {
  Store("Список", FlatNames(dir_ / "Work"));
  // Run as another user when the tests run as root, who reads every file; the way to the file is
  // open to them.
  for (const std::string& folder : {config_.path(), config_.path() + "/Ostrevan"})
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  // Comes after Store(), which has to write the file, and after the folders were opened up, so
  // that the file itself is what refuses the read.
  ASSERT_EQ(::chmod(store_.path().c_str(), 0), 0);
  ProgramOptions options;
  options.env = {{"XDG_CONFIG_HOME", config_.path()}};
  options.uid = 65534;
  const std::vector<std::vector<std::string>> runs = {{"--list-presets"},
                                                      {"--build", "--preset", "Список", "-o", "-"}};
  for (const auto& args : runs) {
    const ProgramResult result = RunProgram(kBinary, args, options);
    EXPECT_EQ(result.status, 1) << args[0];
    EXPECT_THAT(result.err, HasSubstr("Не могу прочитать файл настроек " + store_.path() +
                                      ": Permission denied"));
    // No list holding just the unnamed preset and no part of a report may come out before the
    // failure.
    EXPECT_EQ(result.out, "") << args[0];
  }
}

TEST_F(CliPreset, ASettingsFileThatIsAFifoOrNeverEndsIsNotWaitedFor) {
  // Nothing is stored in this test, so the folder that will hold the fifo or link has to be made
  // by hand.
  MakeFolder(config_.path() + "/Ostrevan");
  const std::string path = store_.path();
  // A fifo without a writer gives end of file at once and so reads as empty. With a writer that
  // sends nothing, a read that does not block fails with EAGAIN. The endless device has to be
  // stopped by a size limit.
  const struct {
    const char* kind;
    int status;
    const char* reason;  // none: read as an empty store
  } cases[] = {{"fifo", 0, nullptr},
               {"fifo with a silent writer", 1, "Resource temporarily unavailable"},
               {"/dev/zero", 1, "File too large"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ::unlink(path.c_str());
    const std::string kind = c.kind;
    // Declared outside the branch so that the write end stays open during both runs; it is closed
    // at the end of each case.
    UniqueFd writer;
    if (kind == "/dev/zero") {
      ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      if (kind != "fifo") {
        // Opening a fifo for writing blocks until it has a reader, so a reader that does not block
        // is opened first. It may close at the end of this block, as the writer is open by then.
        const UniqueFd reader(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        writer.Reset(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
      }
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--list-presets"},
          std::vector<std::string>{"--build", "--preset", "Список", "-o", "-", dir_ / "Work"}}) {
      // timeout ends a run after 20 seconds and then exits with 124, so a hang becomes a failed
      // check and does not stall the tests.
      std::vector<std::string> timed = {"20", kBinary};
      timed.insert(timed.end(), args.begin(), args.end());
      ProgramOptions options;
      options.env = {{"XDG_CONFIG_HOME", config_.path()}};
      const ProgramResult run = RunProgram("/usr/bin/timeout", timed, options);
      ASSERT_NE(run.status, 124) << args[0] << " waited";
      // With the plain fifo the store is empty and has no preset "Список" to build from, so only
      // the listing is expected to succeed.
      if (c.reason != nullptr) {
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_THAT(run.err,
                    HasSubstr("Не могу прочитать файл настроек " + path + ": " + c.reason));
      } else if (args[0] == "--list-presets") {
        EXPECT_EQ(run.status, 0) << run.err;
      }
    }
  }
}

TEST_F(CliPreset, AMaskListLongerThanAMegabyteIsTakenForDamaged) {
  // Grows by 4 bytes at a time and stops at 1,048,580, the first length above 1,048,576. The cut
  // to 1u << 20 further down thus ends on a whole mask and its semicolon.
  std::string masks;
  while (masks.size() <= (1u << 20)) masks += "*.a;";
  // One list is too long in each pass and the other is ordinary. Both values are written every
  // time, so the second pass replaces the long FileMask of the first.
  for (const bool file_masks : {true, false}) {
    SCOPED_TRACE(file_masks ? "FileMask" : "ExcludeMask");
    Store("Маски", {{"FileMask", Str(file_masks ? masks : "*.*")},
                    {"ExcludeMask", Str(file_masks ? "" : masks)}});
    const ProgramResult run = Run({"--build", "--preset", "Маски", "-o", "-", dir_ / "Work"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Список масок длиннее 1 МБ: такой список, видимо, повреждён!"));
    EXPECT_EQ(run.out, "");
  }
  // One just short of it builds.
  Store("Маски", {{"FileMask", Str(masks.substr(0, 1u << 20))}, {"ExcludeMask", Str("")}});
  EXPECT_EQ(Run({"--build", "--preset", "Маски", "-o", "-", dir_ / "Work"}).status, 0);
}

TEST_F(CliPreset, PresetsAreListedAsThePresetBoxListsThem) {
  ProgramResult result = Run({"--list-presets"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "<без названия>\n");
  EXPECT_TRUE(ConfigFiles().empty());

  // Stored out of order and in mixed case: by code point "альфа" would come last, but the list
  // ignores case. Of the nested key only its top part, "Гамма", is listed.
  Store("Бета", {});
  Store("альфа", {});
  Store("Гамма\\Вложенная", {});
  result = Run({"--list-presets"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "<без названия>\nальфа\nБета\nГамма\n");

  WriteFile(store_.path(), "[HKEY_CURRENT_USER\\Software]\r\n\"broken");
  EXPECT_EQ(Run({"--list-presets"}).status, 1);
  // The settings file is still damaged here, so status 2 instead of 1 shows that the conflicting
  // arguments are found before it is read.
  EXPECT_EQ(Run({"--list-presets", "--build"}).status, 2);
}

}  // namespace
}  // namespace kesh::test_support
