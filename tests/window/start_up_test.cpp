// Start-up and closing over the real settings file of a temporary configuration folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "settings/linux/file_registry.h"
#include "settings/preset_store.h"
#include "settings/settings_test_support.h"
#include "support/temp_tree.h"
#include "window/window_test_support.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using Values = std::vector<std::pair<std::string, RegValue>>;

class StartUpTest : public ::testing::Test {
 protected:
  // Writes to the unnamed preset, the one loaded at start-up. Values not named here keep what an
  // earlier call stored, so a loop over cases must store each value that varies.
  void Store(const Values& values) {
    store_.CreateKey(kBaseKey);
    for (const auto& [name, value] : values) store_.SetValue(kBaseKey, name, value);
  }

  // Each call makes a new window over the same store, as a restart of the program would. The
  // window points to store_, so it must be gone before the fixture is.
  std::unique_ptr<WindowHarness> Start(const std::vector<std::string>& arguments) {
    auto window = std::make_unique<WindowHarness>(&store_);
    window->model.FormCreate(arguments);
    return window;
  }

  // The order of these three members matters: the folder must exist before the variable names it,
  // and the variable must be set before DefaultPath() is called. Otherwise the tests could work on
  // the settings of the user who runs them.
  TempDir config_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.path()};
  FileRegistry store_{FileRegistry::DefaultPath()};
};

TEST_F(StartUpTest, TheFirstStartCreatesBothKeysAndListsOnlyTheUnnamedPreset) {
  const auto window = Start({});
  const form::FormMain& f = window->form();
  EXPECT_TRUE(store_.KeyExists(kBaseKey));
  EXPECT_TRUE(store_.KeyExists(kNamedKey));
  EXPECT_THAT(f.ComboBoxSettings.items, ElementsAre("<без названия>"));
  EXPECT_EQ(f.ComboBoxSettings.text, "<без названия>");
  // With nothing stored and no argument, the folder comes from the test environment. It already
  // ends in a slash, so the derived name gets no second one.
  EXPECT_EQ(f.EditStartDir.text, "/work/here/");
  EXPECT_EQ(f.EditResultFile.text, "/work/here/Arborix.txt");
  EXPECT_EQ(window->model.help_file(), "/opt/kesh/kesharborix.html");
  EXPECT_EQ(f.ButtonStart.glyph, "Arborix");
  EXPECT_EQ(f.active_page, 0);
  EXPECT_FALSE(f.ComboBoxPaths.enabled);  // the rules ran over the loaded tree
  EXPECT_TRUE(window->messages.exceptions.empty());
}

TEST_F(StartUpTest, AStoredStartFolderIsShownWithItsSlash) {
  const struct {
    const char* stored;
    // A frozen result file keeps its loaded name even when the added slash changes the start
    // folder.
    bool frozen;
    const char* result_file;
  } cases[] = {
      {"/data", false, "/data/Arborix.txt"},  // the slash changes the text: derived anew
      {"/data/", false, "/stored/r.txt"},     // the text stays, and so does the loaded result
      {"/data", true, "/stored/r.txt"},
  };
  for (const auto& c : cases) {
    Store({{"StartDir", Str(c.stored)},
           {"ResultFile", Str("/stored/r.txt")},
           {"FreezeResultFile", Dword(c.frozen)}});
    const auto window = Start({});
    EXPECT_EQ(window->form().EditStartDir.text, "/data/") << c.stored;
    EXPECT_EQ(window->form().EditResultFile.text, c.result_file) << c.stored << c.frozen;
  }
}

// An argument is shown as given, without an added slash, and need not name an existing folder.
// With "/photos" both stored and given, the result file stays as loaded, so the argument meets the
// stored text before a slash could change it.
TEST_F(StartUpTest, TheFirstArgumentReplacesTheStartFolder) {
  const struct {
    std::vector<std::string> arguments;
    const char* stored;
    const char* start_dir;
    const char* result_file;
  } cases[] = {
      {{"/photos"}, "/data", "/photos", "/photos/Arborix.txt"},
      {{"/photos"}, "/photos", "/photos", "/stored/r.txt"},  // the text does not change
      {{"", "7"}, "/data/", "/data/", "/stored/r.txt"},      // an empty argument counts not
      {{"/no such folder"}, "/data", "/no such folder", "/no such folder/Arborix.txt"},
  };
  for (const auto& c : cases) {
    Store({{"StartDir", Str(c.stored)}, {"ResultFile", Str("/stored/r.txt")}});
    const auto window = Start(c.arguments);
    EXPECT_EQ(window->form().EditStartDir.text, c.start_dir) << c.arguments[0];
    EXPECT_EQ(window->form().EditResultFile.text, c.result_file) << c.arguments[0];
  }
}

// A missing or empty second argument keeps the stored 10. One that is no number or out of range
// gives 255, not the stored depth: "0", "256" and "x" all end there, while "3" and "200" are
// taken. An empty first argument does not hide the second.
TEST_F(StartUpTest, TheSecondArgumentReplacesTheDepth) {
  Store({{"MaxLevel", Str("10")}});
  const struct {
    std::vector<std::string> arguments;
    int depth;
  } cases[] = {
      {{}, 10},           {{"/p"}, 10},         {{"/p", ""}, 10},   {{"/p", "3"}, 3},
      {{"/p", "0"}, 255}, {{"/p", "256"}, 255}, {{"/p", "x"}, 255}, {{"", "200"}, 200},
  };
  for (const auto& c : cases) {
    const auto window = Start(c.arguments);
    const std::string shown = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
    EXPECT_EQ(window->form().EditMaxLevel.text, std::to_string(c.depth)) << shown;
    // The depth must reach the model's own settings as well as the edit field.
    EXPECT_EQ(window->model.place().MaxLevel, c.depth) << shown;
  }
}

TEST_F(StartUpTest, AFailedLoadIsShownAndEndsTheStartUp) {
  // Sort order 2 would turn the reverse box on if the rules ran, so finding it off shows that they
  // did not. The start folder without its slash shows the same for that step.
  Store({{"StartDir", Str("/data")},
         {"ResultType", Dword(1)},
         {"SortMode", Dword(2)},
         {"FileSizes", Str("one")}});
  const auto window = Start({"/photos", "3"});
  const form::FormMain& f = window->form();
  EXPECT_THAT(window->messages.exceptions, ElementsAre("Invalid data type for 'FileSizes'"));
  EXPECT_TRUE(f.RadioButtonResultFlat.checked);  // what was loaded before the failure stays
  EXPECT_EQ(f.EditStartDir.text, "/data");       // the arguments were not applied
  EXPECT_EQ(f.EditMaxLevel.text, "255");
  EXPECT_FALSE(f.CheckBoxReverseSort.enabled);  // nor the rules after the load
}

TEST_F(StartUpTest, ASettingsFileThatCannotBeReadIsShownAndEndsTheStartUp) {
  // A folder in the place of the file makes reading fail whatever the user's rights. The store was
  // constructed before this, so the error arises when the window first uses it.
  std::filesystem::create_directories(store_.path());  // fails to read, even for root
  const auto window = Start({"/photos"});
  EXPECT_THAT(window->messages.exceptions,
              ElementsAre("Не могу прочитать файл настроек " + store_.path() + ": Is a directory"));
  // Not even the unnamed preset is listed, since the start-up ends before the list is filled.
  EXPECT_THAT(window->form().ComboBoxSettings.items, ::testing::IsEmpty());
  EXPECT_NE(window->form().EditStartDir.text, "/photos");
}

TEST_F(StartUpTest, ClosingWritesNothing) {
  Store({{"StartDir", Str("/data")}});
  auto window = Start({"/photos"});
  // Taken after the start, because the start itself may create keys; only what closing does is
  // compared.
  const std::string before = ReadFile(store_.path());
  form::FormMain& f = window->form();
  f.RadioButtonResultHtml.SetChecked(true);
  f.EditStartDir.SetText("/elsewhere");
  f.ComboBoxSettings.UserType("Новая");
  window->model.FormClose();
  // Destroying the window is part of the check: neither FormClose nor the destructors may save the
  // changed form.
  window.reset();
  EXPECT_EQ(ReadFile(store_.path()), before);
}

}  // namespace
}  // namespace kesh::test_support
