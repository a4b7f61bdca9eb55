/*
 * Runs the settings store on real files in a temporary configuration folder and checks both what
 * the form receives and what is left on disk. Loading, saving, deleting and listing presets all go
 * through a FileRegistry, whose path the fixture takes from the environment it has just set. The
 * failure cases put a damaged file, a folder or a blocking file in the way and expect an error or
 * defaults, with what was there left alone. Two tests fork, one to have a save killed halfway, the
 * other to let two processes save at the same time.
 */
#include "settings/linux/file_registry.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "settings/preset_store.h"
#include "settings/reg_file_format.h"
#include "settings/settings_test_support.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using test_support::kProgramKeysHead;
using test_support::ReadFile;
using test_support::RecordingMessages;
using test_support::ScopedEnv;
using test_support::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The settings file of a temporary configuration folder, found as the program finds it.
class FileRegistryTest : public ::testing::Test {
 protected:
  // The order of these members matters, as they are initialised from top to bottom: the folder
  // must exist before the variable names it, and the variable must be set before DefaultPath reads
  // it. Otherwise the tests would work on the settings of whoever runs them.
  test_support::TempDir config_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.path()};
  const std::string path_ = FileRegistry::DefaultPath();
  FileRegistry registry_{path_};
  form::FormMain form_;
  RecordingMessages host_;
  // "/here" is the start folder the form shows when none could be loaded.
  const StoreEnvironment env_{"/here", "/opt/kesh/", "dd.MM.yyyy"};
  LoadedPlace place_;

  // Every operation of the store stops with the message, confirming nothing.
  void ExpectEveryOperationRaises(const std::string& message) {
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"load", [&] { LoadSettings(registry_, "", form_, env_, place_); }},
        {"save", [&] { SaveSettings(registry_, "Новая", form_, host_); }},
        {"delete", [&] { DeleteSettings(registry_, "Старая", form_, host_); }},
        {"list", [&] { RebuildPresetList(registry_, form_); }},
    };
    for (const auto& [what, operation] : operations) {
      SCOPED_TRACE(what);
      try {
        operation();
        // ADD_FAILURE records the failure and lets the loop go on to the next operation, where
        // FAIL would leave the function.
        ADD_FAILURE() << "went on over the file";
      } catch (const RegistryError& error) {
        EXPECT_EQ(error.what(), message);
      }
    }
    // Save and delete are given host_ for their messages, so an empty list shows that they raised
    // before reporting any success.
    EXPECT_TRUE(host_.messages.empty());
  }

  // The names in the settings file's folder.
  std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(config_.path() + "/Ostrevan"))
      names.push_back(entry.path().filename());
    // A directory iterator gives no particular order; the tests compare whole lists and pick names
    // by index.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FileRegistryTest, TheFileLivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(path_, config_.path() + "/Ostrevan/KeshArborix.reg");
  const ScopedEnv home("HOME", "/home/u");
  {
    const ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(FileRegistry::DefaultPath(), "/home/u/.config/Ostrevan/KeshArborix.reg");
  }
  {
    // The XDG rules accept absolute paths only, so a relative value counts as unset and HOME
    // decides.
    const ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(FileRegistry::DefaultPath(), "/home/u/.config/Ostrevan/KeshArborix.reg");
  }
}

// Nothing is saved here: listing and loading alone create the file with both keys, and the unnamed
// entry is listed although no preset is stored.
TEST_F(FileRegistryTest, FirstStartWritesBothKeysAsSections) {
  RebuildPresetList(registry_, form_);
  LoadSettings(registry_, "", form_, env_, place_);
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>"));
  EXPECT_EQ(ReadFile(path_),
            kProgramKeysHead +
                "\n"
                "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings]\n");
}

TEST_F(FileRegistryTest, ADamagedFileIsReportedAndNeverOverwritten) {
  // The string opened on the third line is never closed, hence "строка 3" in the message. Saving
  // must fail as well, since writing a fresh file would lose whatever could still be rescued from
  // this one.
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix]\n"
      "\"StartDir\"=\"/unclosed\n";
  WriteFile(path_, damaged);
  ExpectEveryOperationRaises("Повреждён файл настроек " + path_ + ", строка 3");
  EXPECT_EQ(ReadFile(path_), damaged);
}

TEST_F(FileRegistryTest, AFileThatCannotBeReadIsReportedNotTakenForAnEmptyStore) {
  // A folder in the file's place fails to read whoever runs the test (the end-to-end tests show a
  // file without read permission).
  std::filesystem::create_directories(path_);
  // Linux lets a folder be opened for reading and fails only at the read itself, so the error has
  // to be noticed there too.
  ExpectEveryOperationRaises("Не могу прочитать файл настроек " + path_ + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_empty(path_));
}

TEST_F(FileRegistryTest, TheNextSaveRemovesTheTemporaryFilesOfKilledSaves) {
  SaveSettings(registry_, "Первая", form_, host_);
  const std::string saved = ReadFile(path_);
  // A save killed while it writes its temporary file: a write past the size limit ends it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The limit holds for the child alone. A write that starts at byte 100 raises SIGXFSZ, which
    // by default ends the process on the spot, so no cleanup code runs.
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    FileRegistry registry(path_);
    form::FormMain form;
    RecordingMessages host;
    SaveSettings(registry, "Вторая", form, host);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Had the save fitted into the limit, the child would have exited normally and the rest of the
  // test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(ReadFile(path_), saved);
  std::vector<std::string> left = FolderNames();
  ASSERT_EQ(left.size(), 3u);  // the file, its lock and the temporary file
  EXPECT_THAT(left[2], ::testing::MatchesRegex("KeshArborix\\.reg\\.tmp-[A-Za-z0-9]{6}"));

  // Files of a like name that no save makes stay, as do those that are not plain files.
  const std::string folder = config_.path() + "/Ostrevan/";
  // The suffixes of five and seven characters miss the six of a real temporary file by one on
  // either side.
  for (const char* own :
       {"KeshArborix.reg.backup", "KeshArborix.reg.tmp-12345", "KeshArborix.reg.tmp-1234567"})
    WriteFile(folder + own, "the user's own");
  // "Folder" and "a1Link" do have six characters, so only their type can save these two. The link
  // leads to a plain file, so it is kept only if the link itself is examined and not its target.
  std::filesystem::create_directory(folder + "KeshArborix.reg.tmp-Folder");
  std::filesystem::create_symlink(path_, folder + "KeshArborix.reg.tmp-a1Link");
  SaveSettings(registry_, "Вторая", form_, host_);
  // The killed save's file is gone, while the lock file stays in place between saves.
  EXPECT_THAT(FolderNames(),
              ElementsAre("KeshArborix.reg", "KeshArborix.reg.backup", "KeshArborix.reg.lock",
                          "KeshArborix.reg.tmp-12345", "KeshArborix.reg.tmp-1234567",
                          "KeshArborix.reg.tmp-Folder", "KeshArborix.reg.tmp-a1Link"));
}

TEST_F(FileRegistryTest, APresetExportedOnWindowsLoadsAsItIs) {
  const std::string exported =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings\\Фото]\r\n"
      "\"StartDir\"=\"C:\\\\Фото\"\r\n"
      "\"SortMode\"=dword:00000002\r\n"
      "\"ShowInfoSize\"=hex:00,01\r\n";
  // The bytes on disk are UTF-16 with a byte order mark and CRLF line ends, so reading has to cope
  // with both.
  WriteFile(path_, test_support::Utf16LeWithBom(exported));

  RebuildPresetList(registry_, form_);
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Фото"));
  LoadSettings(registry_, "Фото", form_, env_, place_);
  // The backslash is doubled once for C++ and once for the .reg format; the value itself holds
  // one, and the Windows path is not adapted.
  EXPECT_EQ(form_.EditStartDir.text, "C:\\Фото");
  EXPECT_EQ(form_.ComboBoxSort.item_index, 2);
  EXPECT_FALSE(form_.CheckListBoxInfo.items[1].checked);

  // The first change rewrites the file in UTF-8, keeping the preset.
  SaveSettings(registry_, "Другая", form_, host_);
  // The line ends have become plain LF, while the escapes, the dword form and the order of the
  // values are unchanged.
  EXPECT_THAT(ReadFile(path_),
              HasSubstr("\"StartDir\"=\"C:\\\\Фото\"\n\"SortMode\"=dword:00000002"));
}

// A save rewrites the whole file, so keys of other programs survive only if they are carried over
// from what was read. The result is parsed again, which keeps the test free of the file's layout.
TEST_F(FileRegistryTest, KeysOutsideTheProgramsOwnAreKept) {
  WriteFile(path_,
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=\"1\"\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Machine]\n\"B\"=dword:00000002\n");
  SaveSettings(registry_, "", form_, host_);
  const RegKey file = ParseRegFile(ReadFile(path_));
  EXPECT_NE(file.FindPath({"HKEY_CURRENT_USER", "Software", "Other"})->FindValue("A"), nullptr);
  EXPECT_NE(file.FindPath({"HKEY_LOCAL_MACHINE", "Software", "Machine"})->FindValue("B"), nullptr);
  EXPECT_NE(file.FindPath({"HKEY_CURRENT_USER", "Software", "Ostrevan", "KeshArborix"})
                ->FindValue("StartDir"),
            nullptr);
}

// Renaming a new file over path_ would replace the link with a plain file and leave the target
// stale; the save must reach the target instead. The empty target counts as a store without
// settings, not as a damaged one.
TEST_F(FileRegistryTest, ASymbolicLinkToTheFileStaysALink) {
  const std::string target = config_.path() + "/dotfiles/KeshArborix.reg";
  WriteFile(target, "");
  std::filesystem::create_directories(config_.path() + "/Ostrevan");
  std::filesystem::create_symlink(target, path_);
  SaveSettings(registry_, "", form_, host_);
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_THAT(ReadFile(target), HasSubstr("\"StartDir\""));
}

// With a plain file where the folder belongs, no settings file can exist, so loading and listing
// behave as on a first start. Only the save raises, naming the value it could not store.
TEST_F(FileRegistryTest, AFolderThatCannotBeMadeGivesDefaultsAndFailedSaves) {
  WriteFile(config_.path() + "/Ostrevan", "a file where the folder should be");
  LoadSettings(registry_, "", form_, env_, place_);
  EXPECT_EQ(form_.EditStartDir.text, "/here");
  RebuildPresetList(registry_, form_);
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>"));
  try {
    SaveSettings(registry_, "", form_, host_);
    FAIL() << "the save reported nothing";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
  }
}

// The names run from p0-0 to p1-99 and never repeat, so 200 presets must remain. If one process
// wrote back a file it had read before the other's save, that preset would vanish and the count
// would fall short.
TEST_F(FileRegistryTest, TwoInstancesSavingAtOnceKeepEveryPreset) {
  constexpr int kInstances = 2;
  constexpr int kSaves = 100;
  RebuildPresetList(registry_, form_);
  std::vector<pid_t> children;
  for (int instance = 0; instance < kInstances; ++instance) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 0;
      try {
        FileRegistry registry(path_);
        form::FormMain form;
        RecordingMessages host;
        for (int save = 0; save < kSaves; ++save) {
          form.EditStartDir.SetText("/instance" + std::to_string(instance));
          SaveSettings(registry, "p" + std::to_string(instance) + "-" + std::to_string(save), form,
                       host);
        }
      } catch (...) {
        // An exception must not escape into the copy of the test runner in the child; the exit
        // status carries the failure to the parent.
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(child);
  }
  // Waiting starts only after both children are running, otherwise their saves would not overlap.
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The parent's registry was made before the forks, so it has to read the file anew to see the
  // children's presets.
  EXPECT_EQ(registry_.SubkeyNames(kNamedKey).size(), static_cast<size_t>(kInstances * kSaves));
}

}  // namespace
}  // namespace kesh
