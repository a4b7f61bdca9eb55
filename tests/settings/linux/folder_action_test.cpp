#include "settings/folder_action.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "settings/file_manager_emulation.h"
#include "settings/registry.h"
#include "support/run_program.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

namespace fs = std::filesystem;
using test_support::ExpandFieldCodes;
using test_support::ExpandFieldCodesOutsideQuotes;
using test_support::KeyFileValue;
using test_support::MakeFolder;
using test_support::NulEndedWords;
using test_support::ProgramOptions;
using test_support::ProgramResult;
using test_support::QuotedLikeGlib;
using test_support::QuotedLikeNemo;
using test_support::ReadFile;
using test_support::RunProgram;
using test_support::ScopedEnv;
using test_support::SplitCommandLine;
using test_support::WriteFile;
using test_support::WriteProgram;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The program's folder holds what desktop-entry quoting, shell quoting and field codes must all
// survive.
constexpr std::string_view kProgramFolder = "my \"bin\" 'x' $HOME `id` %f \\$z <&> \\";

// Folder names that only arrive whole when every layer of quoting is right.
const std::vector<std::string> kHardFolderNames = {
    "with blanks",       "double \"quoted\"", "single 'quoted'", "dollar $HOME and $(id)",
    "back`tick`",        "-leading dash",     "Кириллица папка", "percent %f %F %%",
    "back\\slash \\\\n",
};

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (!entry.is_directory()) files.push_back(entry.path().string());
  return files;
}

class FolderActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(data_home_);
    MakeFolder(config_home_);
    MakeFolder(folders_);
    // The recorder writes its arguments, each ended by a NUL, so any byte of a name survives.
    WriteProgram(program_, "#!/bin/sh\nprintf '%s\\0' \"$@\" > " + QuotedLikeGlib(record_) + "\n");
  }

  // The arguments the program got at its last start.
  std::vector<std::string> Recorded() const {
    const std::vector<std::string> arguments =
        NulEndedWords(fs::exists(record_) ? ReadFile(record_) : "");
    fs::remove(record_);
    return arguments;
  }

  std::string ThunarFile() const { return config_home_ + "/Thunar/uca.xml"; }

  test_support::TempDir temp_;
  const std::string data_home_ = temp_ / "data";
  const std::string config_home_ = temp_ / "config";
  const std::string system_config_ = temp_ / "etc-xdg";
  const std::string folders_ = temp_ / "folders";
  const std::string program_ = temp_ / (std::string(kProgramFolder) + "/kesharborix");
  const std::string record_ = temp_ / "record";
  FolderActions actions_{{data_home_, config_home_, {system_config_}}};
};

// Splits the command line into the program and its arguments and runs it, without a shell.
ProgramResult RunCommandLine(const std::string& line) {
  std::vector<std::string> words = SplitCommandLine(line);
  const std::string program = words.front();
  words.erase(words.begin());
  return RunProgram(program, words);
}

// Runs a desktop entry's Exec as PCManFM does, or as Dolphin does (field codes outside quotes
// only): %f becomes the path, quoted, in the command line.
ProgramResult RunDesktopExec(const std::string& entry_file, const std::string& group,
                             const std::string& folder, bool like_kio = false) {
  const std::string exec = KeyFileValue(ReadFile(entry_file), group, "Exec");
  const std::map<char, std::string> codes = {{'f', QuotedLikeGlib(folder)}};
  return RunCommandLine(like_kio ? ExpandFieldCodesOutsideQuotes(exec, codes)
                                 : ExpandFieldCodes(exec, codes));
}

// One file manager choosing the installed action on a folder.
struct FileManager {
  const char* name;
  std::function<ProgramResult(const std::string& folder, const std::string& data_home,
                              const std::string& config_home)>
      choose;
};

// The Scripts menu of Nautilus and Caja: the script runs in the folder on view with the chosen
// name relative to it, the absolute path in the variable.
ProgramResult RunScript(const std::string& script, const char* variable,
                        const std::string& folder) {
  const fs::path path(folder);
  ProgramOptions options;
  options.working_dir = path.parent_path().string();
  options.env = {{variable, folder + "\n"}};
  return RunProgram(script, {path.filename().string()}, options);
}

const FileManager kFileManagers[] = {
    {"Dolphin",
     [](const std::string& folder, const std::string& data_home, const std::string&) {
       return RunDesktopExec(data_home + "/kio/servicemenus/kesharborix.desktop",
                             "Desktop Action kesharborix", folder, true);
     }},
    {"PCManFM",
     [](const std::string& folder, const std::string& data_home, const std::string&) {
       return RunDesktopExec(data_home + "/file-manager/actions/kesharborix.desktop",
                             "X-Action-Profile dir", folder);
     }},
    {"Nemo",
     [](const std::string& folder, const std::string& data_home, const std::string&) {
       // Quote=double: the path goes into the command line in double quotes, then it is split.
       const std::string action = ReadFile(data_home + "/nemo/actions/kesharborix.nemo_action");
       EXPECT_EQ(KeyFileValue(action, "Nemo Action", "Quote"), "double");
       const std::string exec = KeyFileValue(action, "Nemo Action", "Exec");
       return RunCommandLine(ExpandFieldCodes(exec, {{'F', QuotedLikeNemo(folder)}}));
     }},
    {"Nautilus",
     [](const std::string& folder, const std::string& data_home, const std::string&) {
       return RunScript(data_home + "/nautilus/scripts/KeshArborix",
                        "NAUTILUS_SCRIPT_SELECTED_FILE_PATHS", folder);
     }},
    {"Caja",
     [](const std::string& folder, const std::string&, const std::string& config_home) {
       return RunScript(config_home + "/caja/scripts/KeshArborix",
                        "CAJA_SCRIPT_SELECTED_FILE_PATHS", folder);
     }},
    {"Thunar",
     [](const std::string& folder, const std::string&, const std::string& config_home) {
       const std::string command = test_support::ThunarCommand(
           ReadFile(config_home + "/Thunar/uca.xml"), "kesharborix-folder-action");
       return RunProgram("/bin/sh",
                         {"-c", ExpandFieldCodes(command, {{'f', QuotedLikeGlib(folder)}})});
     }},
};

TEST_F(FolderActionTest, EveryFileManagerStartsTheProgramWithTheWholeAbsolutePath) {
  actions_.Install(program_);
  for (const FileManager& manager : kFileManagers) {
    for (const std::string& name : kHardFolderNames) {
      SCOPED_TRACE(std::string(manager.name) + " on " + name);
      const std::string folder = folders_ + "/" + name;
      MakeFolder(folder);
      const ProgramResult result = manager.choose(folder, data_home_, config_home_);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_THAT(Recorded(), ElementsAre(folder));
    }
  }
}

TEST_F(FolderActionTest, TheScriptHandsOverTheFolderOnViewOrTheRelativeChoice) {
  actions_.Install(program_);
  const std::string script = data_home_ + "/nautilus/scripts/KeshArborix";
  const std::string folder = folders_ + "/-leading dash";
  MakeFolder(folder + "/inner");
  ProgramOptions options;
  options.working_dir = folder;
  // The background was clicked: no argument, the folder on view.
  EXPECT_EQ(RunProgram(script, {}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder));
  // A name relative to the folder on view, without the variable (as for a search result).
  EXPECT_EQ(RunProgram(script, {"inner"}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder + "/inner"));
  // Only the first of several chosen folders; the variable's first line when the argument names
  // no local folder (an address).
  options.working_dir = folders_;
  options.env = {{"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS", folder + "\n" + folders_ + "\n"}};
  EXPECT_EQ(RunProgram(script, {"-leading dash", "."}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder));
  EXPECT_EQ(RunProgram(script, {"sftp://host/x", "."}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder));
  EXPECT_EQ(RunProgram(script, {}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder));
  // At the root the path gets no doubled slash.
  options.working_dir = "/";
  options.env.clear();
  EXPECT_EQ(RunProgram(script, {"tmp"}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre("/tmp"));
  // A chosen file stands for the folder that holds it, whichever way it is named.
  WriteFile(folder + "/inner/a.txt", "");
  options.working_dir = folder;
  EXPECT_EQ(RunProgram(script, {"inner/a.txt"}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder + "/inner"));
  options.env = {{"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS", folder + "/inner/a.txt\n"}};
  EXPECT_EQ(RunProgram(script, {"sftp://host/a.txt"}, options).status, 0);
  EXPECT_THAT(Recorded(), ElementsAre(folder + "/inner"));
}

TEST_F(FolderActionTest, EachFamilyFindsItsFileWhereItLooks) {
  actions_.Install(program_);
  const auto mode = [](const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
  };
  EXPECT_EQ(mode(data_home_ + "/kio/servicemenus/kesharborix.desktop"), 0755u);
  EXPECT_EQ(mode(data_home_ + "/nautilus/scripts/KeshArborix"), 0755u);
  EXPECT_EQ(mode(config_home_ + "/caja/scripts/KeshArborix"), 0755u);
  EXPECT_EQ(mode(data_home_ + "/nemo/actions/kesharborix.nemo_action"), 0644u);
  EXPECT_EQ(mode(data_home_ + "/file-manager/actions/kesharborix.desktop"), 0644u);

  const std::string service_menu = ReadFile(data_home_ + "/kio/servicemenus/kesharborix.desktop");
  EXPECT_EQ(KeyFileValue(service_menu, "Desktop Entry", "MimeType"), "inode/directory;");
  EXPECT_EQ(KeyFileValue(service_menu, "Desktop Entry", "X-KDE-Priority"), "TopLevel");
  EXPECT_EQ(KeyFileValue(service_menu, "Desktop Action kesharborix", "Name"), "KeshArborix");
  const std::string nemo = ReadFile(data_home_ + "/nemo/actions/kesharborix.nemo_action");
  EXPECT_EQ(KeyFileValue(nemo, "Nemo Action", "Name"), "KeshArborix");
  EXPECT_EQ(KeyFileValue(nemo, "Nemo Action", "Selection"), "s");
  EXPECT_EQ(KeyFileValue(nemo, "Nemo Action", "Extensions"), "dir;");
  const std::string action = ReadFile(data_home_ + "/file-manager/actions/kesharborix.desktop");
  EXPECT_EQ(KeyFileValue(action, "Desktop Entry", "Name"), "KeshArborix");
  EXPECT_EQ(KeyFileValue(action, "X-Action-Profile dir", "MimeTypes"), "inode/directory;");
  const std::string uca = ReadFile(ThunarFile());
  EXPECT_THAT(uca, HasSubstr("<name>KeshArborix</name>"));
  EXPECT_THAT(uca, HasSubstr("<directories/>"));
  // Nothing that could make the program the opener of folders.
  EXPECT_FALSE(fs::exists(data_home_ + "/applications"));
}

TEST_F(FolderActionTest, InstallingAgainPutsInTheNewProgramPathOnce) {
  actions_.Install("/old/place/kesharborix");
  actions_.Install(program_);
  const std::string folder = folders_ + "/with blanks";
  MakeFolder(folder);
  for (const FileManager& manager : kFileManagers) {
    SCOPED_TRACE(manager.name);
    EXPECT_EQ(manager.choose(folder, data_home_, config_home_).status, 0);
    EXPECT_THAT(Recorded(), ElementsAre(folder));
  }
  const std::string uca = ReadFile(ThunarFile());
  EXPECT_EQ(uca.find("kesharborix-folder-action"), uca.rfind("kesharborix-folder-action"));
  EXPECT_THAT(uca, ::testing::Not(HasSubstr("/old/place")));
}

TEST_F(FolderActionTest, RemoveTakesAwayAllItInstalledAndIsSilentTheSecondTime) {
  actions_.Install(program_);
  actions_.Remove();
  EXPECT_THAT(FilesBelow(data_home_), ::testing::IsEmpty());
  EXPECT_THAT(FilesBelow(config_home_), ::testing::IsEmpty());
  actions_.Remove();
  EXPECT_THAT(FilesBelow(config_home_), ::testing::IsEmpty());
}

// The folders that the file managers read, as a fresh account lacks them.
const char* const kActionFolders[] = {
    "data/kio",      "data/kio/servicemenus", "data/nemo",          "data/nemo/actions",
    "data/nautilus", "data/nautilus/scripts", "data/file-manager",  "data/file-manager/actions",
    "config/Thunar", "config/caja",           "config/caja/scripts"};

std::vector<std::string> ActionFoldersIn(const test_support::TempDir& temp) {
  std::vector<std::string> present;
  for (const char* folder : kActionFolders)
    if (fs::exists(temp / folder)) present.push_back(folder);
  return present;
}

// Remove takes away the folders Install made once they are empty again, also after a second
// Install that made none; a folder the user had, or one that holds a file of the user's, stays.
TEST_F(FolderActionTest, RemoveTakesAwayTheFoldersInstallMadeWhenTheyAreEmpty) {
  actions_.Install(program_);
  EXPECT_EQ(ActionFoldersIn(temp_).size(), std::size(kActionFolders));
  actions_.Install(program_);
  actions_.Remove();
  EXPECT_THAT(ActionFoldersIn(temp_), ::testing::IsEmpty());
  EXPECT_TRUE(fs::exists(data_home_));
  EXPECT_TRUE(fs::exists(config_home_));

  MakeFolder(data_home_ + "/nemo/actions");  // the user's own, empty
  actions_.Install(program_);
  WriteFile(data_home_ + "/kio/servicemenus/mine.desktop", "[Desktop Entry]\n");
  actions_.Remove();
  EXPECT_THAT(ActionFoldersIn(temp_),
              ElementsAre("data/kio", "data/kio/servicemenus", "data/nemo", "data/nemo/actions"));
  EXPECT_TRUE(fs::exists(data_home_ + "/kio/servicemenus/mine.desktop"));
  // The list of made folders went with them; the settings file's folder stays where it holds
  // the settings.
  EXPECT_FALSE(fs::exists(config_home_ + "/Ostrevan/KeshArborix.folders"));
}

TEST_F(FolderActionTest, TheUsersThunarActionsKeepEveryByte) {
  // The user's own file, in a layout of its own: a comment, CR LF line ends, no final break.
  const std::string users =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- mine -->\r\n<actions>\r\n"
      "<action>\r\n\t<name>Terminal</name>\r\n\t<unique-id>1-2</unique-id>\r\n"
      "\t<command>xterm &amp;&amp; true</command>\r\n</action>\r\n</actions>";
  WriteFile(ThunarFile(), users);
  actions_.Install(program_);
  const std::string installed = ReadFile(ThunarFile());
  EXPECT_EQ(installed.substr(0, users.rfind("</actions>")),
            users.substr(0, users.rfind("</actions>")));
  EXPECT_THAT(installed, ::testing::EndsWith("</actions>"));
  actions_.Install(program_);
  EXPECT_EQ(ReadFile(ThunarFile()), installed);
  actions_.Remove();
  EXPECT_EQ(ReadFile(ThunarFile()), users);
}

TEST_F(FolderActionTest, ANewThunarFileKeepsTheSystemDefaultsOnOffer) {
  const std::string defaults =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n"
      "\t<name>Open Terminal Here</name>\n\t<unique-id>1</unique-id>\n</action>\n</actions>\n";
  WriteFile(system_config_ + "/Thunar/uca.xml", defaults);
  actions_.Install(program_);
  const std::string installed = ReadFile(ThunarFile());
  EXPECT_THAT(installed, HasSubstr("<name>Open Terminal Here</name>"));
  EXPECT_THAT(installed, HasSubstr("<unique-id>kesharborix-folder-action</unique-id>"));
  actions_.Remove();
  EXPECT_FALSE(fs::exists(ThunarFile()));
  EXPECT_EQ(ReadFile(system_config_ + "/Thunar/uca.xml"), defaults);
}

// Where the files cannot be written, the failure is the registry's, naming the nameless value.
TEST_F(FolderActionTest, AFileThatCannotBeWrittenFailsAsTheRegistryWould) {
  struct Case {
    const char* name;
    FolderActions::Places places;
  };
  WriteFile(temp_ / "plain-file", "");
  WriteFile(temp_ / "damaged/Thunar/uca.xml", "not an action list");
  const Case cases[] = {
      {"data folder below a file", {temp_ / "plain-file/data", config_home_, {}}},
      {"configuration folder below a file", {data_home_, temp_ / "plain-file/config", {}}},
      {"Thunar's file holds no action list", {data_home_, temp_ / "damaged", {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderActions actions(c.places);
    try {
      actions.Install(program_);
      ADD_FAILURE() << "no failure";
    } catch (const RegistryError& error) {
      EXPECT_STREQ(error.what(), "Failed to set data for ''");
    }
    actions.Remove();
  }
  EXPECT_EQ(ReadFile(temp_ / "damaged/Thunar/uca.xml"), "not an action list");
}

TEST(FolderActionPlacesTest, FollowTheBaseDirectoryRules) {
  struct Case {
    std::optional<std::string> data_home;  // none: unset
    std::optional<std::string> config_home;
    std::optional<std::string> config_dirs;
    FolderActions::Places expected;
  };
  const Case cases[] = {
      {"/d/", "/c", "/x:relative:/y/", {"/d", "/c", {"/x", "/y"}}},
      {std::nullopt,
       "relative",
       std::nullopt,
       {"/home/u/.local/share", "/home/u/.config", {"/etc/xdg"}}},
  };
  for (const Case& c : cases) {
    const ScopedEnv home("HOME", "/home/u");
    const ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    const ScopedEnv config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedEnv config_dirs("XDG_CONFIG_DIRS", c.config_dirs);
    const FolderActions::Places places = FolderActions::Places::FromEnvironment();
    EXPECT_EQ(places.data_home, c.expected.data_home);
    EXPECT_EQ(places.config_home, c.expected.config_home);
    EXPECT_EQ(places.config_dirs, c.expected.config_dirs);
  }
}

}  // namespace
}  // namespace kesh
