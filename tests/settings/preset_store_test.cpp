/*
 * Checks how presets travel between a registry-like store and the main window: loading with
 * defaults and fallbacks, saving, listing and deleting. A test usually writes raw values with Put,
 * lets Load carry them into the form and the LoadedPlace, and then looks at both; Save goes the
 * other way and reports through the recorded messages. The tests of the parameterized suite run
 * once on memory keys and once on a settings file, and a last plain test uses a store that refuses
 * changes. Store, form, place and messages are new for each test but live through all its steps,
 * so a second load starts from what the first one left.
 */
#include "settings/preset_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/paths.h"
#include "settings/linux/file_registry.h"
#include "settings/memory_registry.h"
#include "settings_test_support.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using test_support::Bytes;
using test_support::Dword;
using test_support::RecordingMessages;
using test_support::Str;
using ::testing::ElementsAre;
using Values = std::vector<std::pair<std::string, RegValue>>;

// The start folder's change handler as the window model attaches it: the result file follows the
// start folder unless it is frozen.
void AttachStartDirChange(form::FormMain& form) {
  // The handler keeps a reference to the form that owns it, so the form must stay where it is
  // while the handler is attached. With the start folder "/data" the result file becomes
  // "/data/Arborix.txt".
  form.EditStartDir.on_change = [&form] {
    // The mark is read when the event comes, not when the handler is attached, so the order in
    // which a load sets the start folder, the result file and the mark decides the outcome.
    if (!form.CheckBoxFreezeResultFile.checked)
      form.EditResultFile.SetText(AddBackslash(form.EditStartDir.text) + "Arborix.txt");
  };
}

// Folds row order, check mark and enabled state into one list of strings, so that a single
// ElementsAre compares all three. A checked row that the user cannot change reads "Название +
// off".
std::vector<std::string> Captions(const form::CheckListBox& list) {
  std::vector<std::string> captions;
  for (const auto& item : list.items)
    captions.push_back(item.text + (item.checked ? " +" : " -") + (item.enabled ? "" : " off"));
  return captions;
}

// The test parameter: which kind of store the fixture builds.
enum class Backend { kMemory, kFile };

// Every store test runs on the memory keys and on the settings file, which must keep the same
// keys, names and types.
class PresetStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The parameter is already known in the constructor, so the store is ready before a test body
  // starts.
  PresetStoreTest() {
    if (GetParam() == Backend::kFile) {
      // The fixture itself does not make the Ostrevan folder, so the file runs also cover a first
      // write into a folder that is not there yet.
      backend_ = std::make_unique<FileRegistry>(folder_.path() + "/Ostrevan/KeshArborix.reg");
    } else {
      backend_ = std::make_unique<MemoryRegistry>();
    }
    // Without the handler no result file would be derived from the start folder. Only form_ gets
    // it here; a test that makes a form of its own attaches it itself when it needs the
    // derivation.
    AttachStartDirChange(form_);
  }

  // Writes straight to the store, past SaveSettings, so a test can store old names, wrong types
  // and odd byte lengths that a save would not produce. The key is created first, and the empty
  // name stands for the unnamed preset.
  void Put(std::string_view preset, const Values& values) {
    const std::string path = PresetKeyPath(preset);
    backend_->CreateKey(path);
    for (const auto& [name, value] : values) backend_->SetValue(path, name, value);
  }
  // Whatever form is passed, the place is the shared place_, so it always describes the latest
  // load.
  void Load(std::string_view preset, form::FormMain& form) {
    LoadSettings(*backend_, preset, form, env_, place_);
  }
  void Load(std::string_view preset = "") { Load(preset, form_); }
  void Save(std::string_view preset) { SaveSettings(*backend_, preset, form_, host_); }
  // A key that cannot be opened counts as having no value; the && makes sure that ValueExists is
  // asked only on an open key.
  bool HasValue(std::string_view preset, std::string_view name) {
    Registry registry(*backend_);
    return registry.OpenKey(PresetKeyPath(preset), false) && registry.ValueExists(name);
  }

  // Declared ahead of the store that may keep its file in it: members are destroyed in reverse
  // order, so the store goes first and the folder after it.
  test_support::TempDir folder_;
  std::unique_ptr<RegistryBackend> backend_;
  form::FormMain form_;
  // The first folder has no final slash and the second has one. The tests expect "/work/here/" in
  // the place and "/opt/kesh/KeshArborix.css" for the styles, so both forms are covered.
  const StoreEnvironment env_{"/work/here", "/opt/kesh/", "dd.MM.yyyy hh:nn:ss"};
  // Filled by Load and kept between loads; the frozen start folder test relies on an earlier value
  // staying in it.
  LoadedPlace place_;
  RecordingMessages host_;
};

// The last argument names the two runs, so a failure ends in "/Memory" or "/File" and not in a
// bare index.
INSTANTIATE_TEST_SUITE_P(Backends, PresetStoreTest,
                         ::testing::Values(Backend::kMemory, Backend::kFile), [](const auto& info) {
                           return info.param == Backend::kFile ? "File" : "Memory";
                         });

// The list is built before the load, on a store that has no keys yet. The two steps together must
// leave both keys in place and the unnamed preset in the box.
TEST_P(PresetStoreTest, FirstStartCreatesTheKeysAndListsOnlyTheUnnamedPreset) {
  RebuildPresetList(*backend_, form_);
  Load();
  EXPECT_TRUE(backend_->KeyExists(kBaseKey));
  EXPECT_TRUE(backend_->KeyExists(kNamedKey));
  // The defaults go to the window only; a load does not write them into the key.
  EXPECT_TRUE(backend_->ReadValues(kBaseKey)->empty());
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>"));
  EXPECT_EQ(form_.ComboBoxSettings.text, "<без названия>");
  EXPECT_EQ(form_.EditStartDir.text, "/work/here");
  // The place holds the folder with a final slash while the edit box above keeps the text as
  // given.
  EXPECT_EQ(place_.StartDir, "/work/here/");
  // No result file is stored, so this text is derived from the start folder: "/work/here/" plus
  // "Arborix.txt".
  EXPECT_EQ(form_.EditResultFile.text, "/work/here/Arborix.txt");
  EXPECT_TRUE(form_.RadioButtonFilesAndDirs.checked);  // the window's own default stays
}

TEST_P(PresetStoreTest, AnEmptyPresetGivesEveryDefault) {
  // A window far from its defaults, so that every default is seen to be applied.
  form_.RadioButtonResultHtml.SetChecked(true);
  form_.RadioButtonDirsOnly.SetChecked(true);
  form_.RadioButtonDos.SetChecked(true);
  form_.CheckBoxPseudoGraph.SetChecked(false);
  form_.EditFileMask.SetText("*.txt");
  form_.EditMaxLevel.SetText("3");
  for (form::CheckBox* box :
       {&form_.CheckBoxDirsUpper, &form_.CheckBoxFilesLower, &form_.CheckBoxSkipHidden,
        &form_.CheckBoxSkipEmptyDirs, &form_.CheckBoxShowHeaders, &form_.CheckBoxHideStartDir,
        &form_.CheckBoxReverseSort, &form_.CheckBoxFreezeResultFile})
    box->SetChecked(true);
  form_.EditResultFile.SetText("/old/result.txt");
  // Exchanging rows 0 and 4 makes the load restore the order of the columns and not just their
  // marks.
  std::swap(form_.CheckListBoxInfo.items[0], form_.CheckListBoxInfo.items[4]);
  form_.ComboBoxSort.SetItemIndex(4);
  form_.ComboBoxQuotes.SetItemIndex(2);
  form_.RadioButtonTabulation.SetChecked(true);
  form_.EditUserDelimiter.SetText("|");
  form_.ComboBoxSizes.SetItemIndex(2);
  form_.ComboBoxPaths.SetItemIndex(1);
  form_.EditDirSizeSubstitute.SetText("<DIR>");
  form_.EditDateTimeFormat.SetText("hh:nn");
  form_.EditStylesFile.SetText("/my.css");

  // Nothing has been stored under the unnamed preset, so each value the load looks for is missing.
  Load();

  EXPECT_TRUE(form_.RadioButtonResultTree.checked);
  EXPECT_TRUE(form_.RadioButtonDirsOnly.checked);  // no stored content: the buttons stay
  EXPECT_TRUE(form_.RadioButtonWin.checked);
  EXPECT_TRUE(form_.CheckBoxPseudoGraph.checked);
  EXPECT_EQ(form_.EditFileMask.text, "*.*");
  EXPECT_EQ(form_.EditFilePref.text, "");
  EXPECT_EQ(form_.EditMaxLevel.text, "255");
  // The depth comes out twice, as text in the edit box and as a number in the place, and the two
  // must agree.
  EXPECT_EQ(place_.MaxLevel, 255);
  EXPECT_FALSE(form_.CheckBoxDirsUpper.checked);
  EXPECT_FALSE(form_.CheckBoxFilesLower.checked);
  EXPECT_FALSE(form_.CheckBoxSkipHidden.checked);
  EXPECT_FALSE(form_.CheckBoxSkipEmptyDirs.checked);
  // The missing result file is not derived while the old freeze mark is still set.
  EXPECT_EQ(form_.EditResultFile.text, "");
  EXPECT_FALSE(form_.CheckBoxFreezeResultFile.checked);
  EXPECT_THAT(Captions(form_.CheckListBoxInfo),
              ElementsAre("Название + off", "Размер +", "Время создания +", "Время изменения +",
                          "Атрибуты +"));
  EXPECT_FALSE(form_.CheckBoxShowHeaders.checked);
  EXPECT_FALSE(form_.CheckBoxHideStartDir.checked);
  // The sort box falls back to its second row, unlike the boxes for quotes, sizes and paths, which
  // fall back to row 0.
  EXPECT_EQ(form_.ComboBoxSort.item_index, 1);
  EXPECT_EQ(form_.ComboBoxSort.text, "по названиям");
  EXPECT_FALSE(form_.CheckBoxReverseSort.checked);
  EXPECT_EQ(form_.ComboBoxQuotes.item_index, 0);
  EXPECT_TRUE(form_.RadioButtonSemicolon.checked);
  EXPECT_EQ(form_.EditUserDelimiter.text, "?");
  EXPECT_EQ(form_.ComboBoxSizes.item_index, 0);
  EXPECT_EQ(form_.ComboBoxPaths.item_index, 0);
  EXPECT_EQ(form_.EditDirSizeSubstitute.text, "");
  EXPECT_EQ(form_.EditDateTimeFormat.text, "dd.MM.yyyy hh:nn:ss");
  // The default is built from the folder in env_ and not from a fixed path.
  EXPECT_EQ(form_.EditStylesFile.text, "/opt/kesh/KeshArborix.css");
}

// One row of the table below: the values to store, a step that prepares the window, and the check
// after the load. The text in what appears in the trace of a failure.
struct LoadCase {
  const char* what;
  Values values;
  std::function<void(form::FormMain&)> before;  // the window's state before the load
  std::function<void(const form::FormMain&, const LoadedPlace&)> check;
};

// The cases fall into three groups: old value names that stand in for missing new ones, new names
// that win when both are stored, and numbers or texts that cannot be used as they are.
TEST_P(PresetStoreTest, ReadRulesAndFallbacks) {
  // The loop calls before in each case, and calling an empty std::function throws, so cases
  // without preparation need this do-nothing step.
  const auto nothing = [](form::FormMain&) {};
  const std::vector<LoadCase> cases = {
      {"HideHidden stands in for a missing SkipHidden",
       {{"HideHidden", Dword(1)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_TRUE(form.CheckBoxSkipHidden.checked); }},
      {"SkipHidden wins over HideHidden",
       {{"SkipHidden", Dword(0)}, {"HideHidden", Dword(1)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_FALSE(form.CheckBoxSkipHidden.checked); }},
      {"SkipEmptyFolders and HideStartFolder",
       {{"SkipEmptyFolders", Dword(1)}, {"HideStartFolder", Dword(7)}},
       nothing,
       [](const auto& form, const auto&) {
         EXPECT_TRUE(form.CheckBoxSkipEmptyDirs.checked);
         // The stored number is 7, which shows that a mark is set by a nonzero number and not by 1
         // alone.
         EXPECT_TRUE(form.CheckBoxHideStartDir.checked);
       }},
      {"QuotedNames stands in for QuotedInfo",
       {{"QuotedNames", Dword(2)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_EQ(form.ComboBoxQuotes.item_index, 2); }},
      {"QuotedInfo wins",
       {{"QuotedInfo", Dword(1)}, {"QuotedNames", Dword(2)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_EQ(form.ComboBoxQuotes.item_index, 1); }},
      {"FolderSizeSubstitute stands in",
       {{"FolderSizeSubstitute", Str("<папка>")}},
       nothing,
       [](const auto& form, const auto&) {
         EXPECT_EQ(form.EditDirSizeSubstitute.text, "<папка>");
       }},
      {"an empty DirSizeSubstitute still wins",
       {{"DirSizeSubstitute", Str("")}, {"FolderSizeSubstitute", Str("x")}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_EQ(form.EditDirSizeSubstitute.text, ""); }},
      {"FileNames false gives folders only",
       {{"FileNames", Dword(0)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_TRUE(form.RadioButtonDirsOnly.checked); }},
      {"FileNames true gives files and folders",
       {{"FileNames", Dword(1)}},
       [](auto& form) { form.RadioButtonDirsOnly.SetChecked(true); },
       [](const auto& form, const auto&) { EXPECT_TRUE(form.RadioButtonFilesAndDirs.checked); }},
      {"ResultContent wins over FileNames",
       {{"ResultContent", Dword(0)}, {"FileNames", Dword(0)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_TRUE(form.RadioButtonFilesOnly.checked); }},
      {"numbers that name no button leave the buttons",
       {{"ResultType", Dword(7)},
        {"ResultContent", Dword(5)},
        {"CodePage", Dword(3)},
        {"Delimiter", Dword(0xFFFFFFFF)}},
       [](auto& form) {
         // None of these four is the button that an empty preset turned on or the window starts
         // with, so a load that fell back to defaults would be noticed. The stored 0xFFFFFFFF is
         // -1 when taken as a signed 32-bit number, which covers the side below zero.
         form.RadioButtonResultFlat.SetChecked(true);
         form.RadioButtonDirsOnly.SetChecked(true);
         form.RadioButtonDos.SetChecked(true);
         form.RadioButtonComma.SetChecked(true);
       },
       [](const auto& form, const auto&) {
         EXPECT_TRUE(form.RadioButtonResultFlat.checked);
         EXPECT_TRUE(form.RadioButtonDirsOnly.checked);
         EXPECT_TRUE(form.RadioButtonDos.checked);
         EXPECT_TRUE(form.RadioButtonComma.checked);
       }},
      {"stored buttons",
       {{"ResultType", Dword(2)}, {"CodePage", Dword(1)}, {"Delimiter", Dword(3)}},
       nothing,
       [](const auto& form, const auto&) {
         // The numbers count from 0: ResultType 2 is the HTML button, CodePage 1 is DOS and
         // Delimiter 3 is the user's own delimiter.
         EXPECT_TRUE(form.RadioButtonResultHtml.checked);
         EXPECT_TRUE(form.RadioButtonDos.checked);
         EXPECT_TRUE(form.RadioButtonUserDelimiter.checked);
       }},
      {"SortMode 9 leaves no sort chosen",
       {{"SortMode", Dword(9)}},
       nothing,
       [](const auto& form, const auto&) {
         // A sort number outside the list is not replaced by the default row 1, which is only for
         // a missing value; the box is left with no choice and no text.
         EXPECT_EQ(form.ComboBoxSort.item_index, -1);
         EXPECT_EQ(form.ComboBoxSort.text, "");
       }},
      {"a hexadecimal depth",
       {{"MaxLevel", Str("$10")}},
       nothing,
       [](const auto& form, const auto& place) {
         // The dollar sign is Pascal's mark for hexadecimal, so "$10" is 1 * 16 + 0 = 16, and the
         // edit box shows the decimal form.
         EXPECT_EQ(form.EditMaxLevel.text, "16");
         EXPECT_EQ(place.MaxLevel, 16);
       }},
      {"a depth out of range",
       {{"MaxLevel", Str("256")}},
       nothing,
       [](const auto& form, const auto& place) {
         // 256 is one above the highest depth, and both the text and the number come out as 255.
         EXPECT_EQ(form.EditMaxLevel.text, "255");
         EXPECT_EQ(place.MaxLevel, 255);
       }},
      {"empty texts take their defaults",
       {{"FileMask", Str("")}, {"UserDelimiter", Str("")}, {"DateTimeFormat", Str("")}},
       nothing,
       [](const auto& form, const auto&) {
         // For these three texts a stored empty string counts as missing. DirSizeSubstitute
         // differs: there a stored empty string is a real value and keeps the older name from
         // being used.
         EXPECT_EQ(form.EditFileMask.text, "*.*");
         EXPECT_EQ(form.EditUserDelimiter.text, "?");
         EXPECT_EQ(form.EditDateTimeFormat.text, "dd.MM.yyyy hh:nn:ss");
       }},
      {"PseudoGraph off",
       {{"PseudoGraph", Dword(0)}},
       nothing,
       [](const auto& form, const auto&) { EXPECT_FALSE(form.CheckBoxPseudoGraph.checked); }},
  };
  int number = 0;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a key of its own, from "case 1" on, so the values of one case cannot stand in
    // for those missing in the next.
    const std::string preset = "case " + std::to_string(++number);
    Put(preset, c.values);
    // A new window per case, so that only before decides the state the load starts from.
    form::FormMain form;
    AttachStartDirChange(form);
    c.before(form);
    Load(preset, form);
    c.check(form, place_);
  }
}

// Two presets loaded one after the other into the same window, the first without a result file and
// the second with one.
TEST_P(PresetStoreTest, TheStartFolderLandsThroughItsChangeEvent) {
  Put("data", {{"StartDir", Str("/data")}});
  Put("with result", {{"StartDir", Str("/data/")}, {"ResultFile", Str("/r/out.txt")}});
  Load("data");
  EXPECT_EQ(form_.EditStartDir.text, "/data");
  EXPECT_EQ(place_.StartDir, "/data/");
  EXPECT_EQ(form_.EditResultFile.text, "/data/Arborix.txt");
  Load("with result");
  EXPECT_EQ(place_.StartDir, "/data/");
  // The start folder's event would put "/data/Arborix.txt" here, so the stored result file has to
  // be applied after the start folder.
  EXPECT_EQ(form_.EditResultFile.text, "/r/out.txt");
}

TEST_P(PresetStoreTest, AFrozenStartFolderIsKept) {
  Put("other", {{"StartDir", Str("/other")}, {"MaxLevel", Str("4")}});
  form_.EditStartDir.SetText("/kept");
  form_.CheckBoxFreezeStartDir.SetChecked(true);
  // Changing the edit box does not touch the place, so the test sets the place by hand to what an
  // earlier load would have left.
  place_.StartDir = "/kept/";
  Load("other");
  EXPECT_EQ(form_.EditStartDir.text, "/kept");
  EXPECT_EQ(place_.StartDir, "/kept/");
  // The freeze covers the start folder only; the other values of the preset still arrive.
  EXPECT_EQ(place_.MaxLevel, 4);
}

// The window's mark is off when the load begins and the preset turns it on. The missing result
// file must be derived under the old mark; with the new mark set first, "/data/Arborix.txt" would
// not appear.
TEST_P(PresetStoreTest, TheFreezeMarkOfTheResultFileComesAfterItsDerivation) {
  Put("frozen", {{"StartDir", Str("/data")}, {"FreezeResultFile", Dword(1)}});
  form_.EditStartDir.SetText("/data");
  form_.EditResultFile.SetText("/old.txt");
  Load("frozen");
  EXPECT_EQ(form_.EditResultFile.text, "/data/Arborix.txt");
  EXPECT_TRUE(form_.CheckBoxFreezeResultFile.checked);
}

// The first byte of a column is its mark and the second its row, counted from 0. In "name third"
// Size (01 00) is checked in row 0, CTime (00 01) is unchecked in row 1, and Name (00 02) goes to
// row 2, staying checked and disabled whatever its mark says.
TEST_P(PresetStoreTest, InfoColumnsTakeTheirStoredPlaces) {
  // The length is passed because the bytes include zeros, at which a plain C string would end.
  Put("name third", {{"ShowInfoName", Bytes(std::string("\x00\x02", 2))},
                     {"ShowInfoSize", Bytes(std::string("\x01\x00", 2))},
                     {"ShowInfoCTime", Bytes(std::string("\x00\x01", 2))}});
  // A single byte carries only the mark, so Size is unchecked and keeps its usual second row.
  Put("one byte", {{"ShowInfoSize", Bytes(std::string("\x00", 1))}});
  // Positions outside the list, or taken already, go to the free places from the top.
  Put("bad places", {{"ShowInfoName", Bytes(std::string("\x01\x04", 2))},
                     {"ShowInfoSize", Bytes(std::string("\x01\x09", 2))},
                     {"ShowInfoAttr", Bytes(std::string("\x00\x04", 2))}});
  // The rows start in a wrong order and with wrong enabled states; none of that may survive the
  // load.
  form_.CheckListBoxInfo.items = {{"Атрибуты", true, false},
                                  {"Название", false, true},
                                  {"Время изменения"},
                                  {"Размер"},
                                  {"Время создания"}};

  Load("name third");
  EXPECT_THAT(Captions(form_.CheckListBoxInfo),
              ElementsAre("Размер +", "Время создания -", "Название + off", "Время изменения +",
                          "Атрибуты +"));
  Load("one byte");
  EXPECT_THAT(Captions(form_.CheckListBoxInfo),
              ElementsAre("Название + off", "Размер -", "Время создания +", "Время изменения +",
                          "Атрибуты +"));
  // Name takes row 4. Size asks for row 9, which does not exist, and Attr for row 4, which is
  // taken, while the two columns with nothing stored sit in rows 2 and 3. So Size gets row 0 and
  // Attr row 1.
  Load("bad places");
  EXPECT_THAT(Captions(form_.CheckListBoxInfo),
              ElementsAre("Размер +", "Атрибуты -", "Время создания +", "Время изменения +",
                          "Название + off"));
}

// A load is not undone when it fails: what was read before the bad value stays in the window and
// what follows is not read. The text "1" is refused although it looks like a number, because the
// stored type is what counts.
TEST_P(PresetStoreTest, AValueOfTheWrongTypeEndsTheLoadWhereItIsMet) {
  Put("broken", {{"ShowHeaders", Dword(1)}, {"SortMode", Str("1")}, {"ReverseSort", Dword(1)}});
  form_.ComboBoxSort.SetItemIndex(3);
  try {
    Load("broken");
    // FAIL returns from the test and throws nothing by default, so the catch below sees only what
    // the load itself throws.
    FAIL() << "loaded a text as a number";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'SortMode'");
  }
  EXPECT_TRUE(form_.CheckBoxShowHeaders.checked);
  // Still the row set before the load: the exception comes before the box is changed.
  EXPECT_EQ(form_.ComboBoxSort.item_index, 3);
  EXPECT_FALSE(form_.CheckBoxReverseSort.checked);
}

// The click belongs to the change from off to on. The second load finds the button already on, so
// two loads give one click.
TEST_P(PresetStoreTest, LoadingRaisesTheClicksOfTheButtonsItTurnsOn) {
  Put("html", {{"ResultType", Dword(2)}});
  int clicks = 0;
  form_.RadioButtonResultHtml.on_click = [&] { ++clicks; };
  Load("html");
  Load("html");
  EXPECT_EQ(clicks, 1);
}

// A round trip through a full window, using many values that differ from the defaults so that one
// lost on the way would show up.
TEST_P(PresetStoreTest, ASavedPresetLoadsBackAsItWasSaved) {
  form_.EditStartDir.SetText("/home/u/Фото");
  form_.EditMaxLevel.SetText("12");
  form_.RadioButtonResultFlat.SetChecked(true);
  form_.RadioButtonFilesOnly.SetChecked(true);
  form_.RadioButtonDos.SetChecked(true);
  form_.CheckBoxPseudoGraph.SetChecked(false);
  form_.EditFileMask.SetText("*.rar;*.zip");
  form_.EditFilePref.SetText("→ ");
  form_.CheckBoxDirsUpper.SetChecked(true);
  form_.CheckBoxFilesLower.SetChecked(true);
  form_.CheckBoxSkipHidden.SetChecked(true);
  form_.CheckBoxSkipEmptyDirs.SetChecked(true);
  // Set after the start folder, whose event would otherwise overwrite it. The double quotes inside
  // the name test how the store writes text.
  form_.EditResultFile.SetText("/tmp/\"список\".csv");
  form_.CheckBoxFreezeResultFile.SetChecked(true);
  form_.CheckListBoxInfo.items = {{"Атрибуты", false},
                                  {"Название", true, false},
                                  {"Время изменения", true},
                                  {"Размер", false},
                                  {"Время создания", true}};
  form_.CheckBoxShowHeaders.SetChecked(true);
  form_.ComboBoxQuotes.SetItemIndex(2);
  form_.RadioButtonTabulation.SetChecked(true);
  form_.EditUserDelimiter.SetText("|");
  // No chosen row is a state of its own: -1 has to come back as -1 and not as the default row 0.
  form_.ComboBoxSizes.SetItemIndex(-1);
  form_.ComboBoxSort.SetItemIndex(4);
  form_.CheckBoxReverseSort.SetChecked(true);
  form_.CheckBoxHideStartDir.SetChecked(true);
  form_.ComboBoxPaths.SetItemIndex(2);
  form_.EditDirSizeSubstitute.SetText("<DIR>");
  form_.EditDateTimeFormat.SetText("yyyy-mm-dd \\hh");
  // Backslashes, like the quotes above, must come back unchanged from a store that keeps its
  // values as a file.
  form_.EditStylesFile.SetText("C:\\styles\\my.css");
  form_.CheckBoxHtmlCatalog.SetChecked(true);
  form_.ComboBoxSettings.SetText("Архив");
  Save("Архив");

  EXPECT_THAT(host_.messages, ElementsAre("Настройка \"Архив\" сохранена."));
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Архив"));
  EXPECT_EQ(form_.ComboBoxSettings.text, "Архив");
  // Saving a named preset leaves the base key without values, so the unnamed preset is not
  // affected.
  EXPECT_TRUE(backend_->ReadValues(kBaseKey).value_or(Values{}).empty());
  // A new key holds the values in the order they are written; the columns in the list's order.
  const Values saved = backend_->ReadValues(PresetKeyPath("Архив")).value_or(Values{});
  std::vector<std::string> names;
  for (const auto& [name, value] : saved) names.push_back(name);
  EXPECT_THAT(
      names,
      ElementsAre("StartDir", "MaxLevel", "ResultType", "ResultContent", "CodePage", "PseudoGraph",
                  "FileMask", "FilePref", "DirsUpper", "FilesLower", "SkipHidden", "SkipEmptyDirs",
                  "ResultFile", "FreezeResultFile", "ShowInfoAttr", "ShowInfoName", "ShowInfoMTime",
                  "ShowInfoSize", "ShowInfoCTime", "ShowHeaders", "QuotedInfo", "Delimiter",
                  "UserDelimiter", "FileSizes", "SortMode", "ReverseSort", "HideStartDir",
                  "RelativePaths", "DirSizeSubstitute", "DateTimeFormat", "StylesFile",
                  "ExcludeMask", "HtmlCatalog", "LinksOnce", "DiskUsage"));

  // A second window is used, so that a value the load missed could not pass by being left over
  // from the save.
  form::FormMain loaded;
  AttachStartDirChange(loaded);
  loaded.ComboBoxSettings.SetText("Архив");
  Load("Архив", loaded);
  EXPECT_EQ(loaded.EditStartDir.text, "/home/u/Фото");
  EXPECT_EQ(loaded.EditMaxLevel.text, "12");
  EXPECT_TRUE(loaded.RadioButtonResultFlat.checked);
  EXPECT_TRUE(loaded.RadioButtonFilesOnly.checked);
  EXPECT_TRUE(loaded.RadioButtonDos.checked);
  EXPECT_FALSE(loaded.CheckBoxPseudoGraph.checked);
  EXPECT_EQ(loaded.EditFileMask.text, "*.rar;*.zip");
  EXPECT_EQ(loaded.EditFilePref.text, "→ ");
  EXPECT_TRUE(loaded.CheckBoxDirsUpper.checked);
  EXPECT_TRUE(loaded.CheckBoxFilesLower.checked);
  EXPECT_TRUE(loaded.CheckBoxSkipHidden.checked);
  EXPECT_TRUE(loaded.CheckBoxSkipEmptyDirs.checked);
  EXPECT_EQ(loaded.EditResultFile.text, "/tmp/\"список\".csv");
  EXPECT_TRUE(loaded.CheckBoxFreezeResultFile.checked);
  EXPECT_TRUE(loaded.CheckBoxHtmlCatalog.checked);
  EXPECT_THAT(Captions(loaded.CheckListBoxInfo),
              ElementsAre("Атрибуты -", "Название + off", "Время изменения +", "Размер -",
                          "Время создания +"));
  EXPECT_TRUE(loaded.CheckBoxShowHeaders.checked);
  EXPECT_EQ(loaded.ComboBoxQuotes.item_index, 2);
  EXPECT_TRUE(loaded.RadioButtonTabulation.checked);
  EXPECT_EQ(loaded.EditUserDelimiter.text, "|");
  EXPECT_EQ(loaded.ComboBoxSizes.item_index, -1);
  EXPECT_EQ(loaded.ComboBoxSort.item_index, 4);
  EXPECT_TRUE(loaded.CheckBoxReverseSort.checked);
  EXPECT_TRUE(loaded.CheckBoxHideStartDir.checked);
  EXPECT_EQ(loaded.ComboBoxPaths.item_index, 2);
  EXPECT_EQ(loaded.EditDirSizeSubstitute.text, "<DIR>");
  EXPECT_EQ(loaded.EditDateTimeFormat.text, "yyyy-mm-dd \\hh");
  EXPECT_EQ(loaded.EditStylesFile.text, "C:\\styles\\my.css");
  EXPECT_EQ(loaded.ComboBoxSettings.text, "Архив");  // a named preset leaves the box's text
}

// Old value names are brought over by a load followed by a save: the load reads them as fallbacks,
// the save writes the current names and removes the old ones. A value the store does not know,
// here "Extra", is left alone.
TEST_P(PresetStoreTest, SavingRemovesTheFallbackValuesAndKeepsOthers) {
  Put("", {{"HideHidden", Dword(1)},
           {"FileNames", Dword(1)},
           {"FilesOnly", Str("x")},
           {"SkipEmptyFolders", Dword(0)},
           {"DefaultResultDir", Str("/")},
           {"HideStartFolder", Dword(0)},
           {"QuotedNames", Dword(1)},
           {"FolderSizeSubstitute", Str("-")},
           {"Extra", Str("kept")}});
  // Needed before the save, which writes what the window holds; without it the old settings would
  // be lost and not carried over.
  Load();
  Save("");
  for (const char* fallback :
       {"HideHidden", "FileNames", "FilesOnly", "SkipEmptyFolders", "DefaultResultDir",
        "HideStartFolder", "QuotedNames", "FolderSizeSubstitute"})
    EXPECT_FALSE(HasValue("", fallback)) << fallback;
  EXPECT_TRUE(HasValue("", "Extra"));
  Registry registry(*backend_);
  registry.OpenKey(kBaseKey, false);
  // HideHidden 1 has become SkipHidden, and below QuotedNames 1 has become QuotedInfo 1.
  EXPECT_TRUE(registry.ReadBool("SkipHidden"));
  EXPECT_EQ(registry.ReadInteger("QuotedInfo"), 1);
}

TEST_P(PresetStoreTest, TheUnnamedPresetIsSavedUnderBothOfItsNames) {
  for (const char* name : {"", "<без названия>"}) {
    host_.messages.clear();
    // The test on the first character gives "/from empty" and then "/from named", so the second
    // save must really write to be seen.
    form_.EditStartDir.SetText(std::string("/from ") + (*name ? "named" : "empty"));
    Save(name);
    EXPECT_THAT(host_.messages, ElementsAre("Настройка \"<без названия>\" сохранена."));
    Registry registry(*backend_);
    registry.OpenKey(kBaseKey, false);
    EXPECT_EQ(registry.ReadString("StartDir"), form_.EditStartDir.text);
  }
  // Neither of the two names may create a key among the named presets.
  EXPECT_TRUE(backend_->SubkeyNames(kNamedKey).empty());
  // The reserved name is compared with case, although stored preset names ignore it, so this one
  // becomes a named preset and is listed beside the reserved one.
  Save("<Без названия>");  // another case is an ordinary name
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<Без названия>", "<без названия>"));
}

// The second save writes into the key of the first one: the values are replaced but the spelling
// "Архив" stays, and a third spelling still finds them.
TEST_P(PresetStoreTest, PresetNamesIgnoreCaseAndKeepTheirFirstCase) {
  form_.EditStartDir.SetText("/first");
  Save("Архив");
  form_.EditStartDir.SetText("/second");
  Save("АРХИВ");
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Архив"));
  form::FormMain loaded;
  Load("архив", loaded);
  EXPECT_EQ(loaded.EditStartDir.text, "/second");
}

// The store takes the backslash as a separator between keys, so "2024" becomes a key inside
// "Проекты". The list shows only the first level, where "Проекты" has no values of its own.
TEST_P(PresetStoreTest, ABackslashInANameMakesNestedKeys) {
  Save("Проекты\\2024");
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Проекты"));
  EXPECT_TRUE(HasValue("Проекты\\2024", "StartDir"));
  EXPECT_FALSE(HasValue("Проекты", "StartDir"));

  // Only the inner key is deleted. The outer one stays in the list even though nothing was ever
  // saved in it.
  DeleteSettings(*backend_, "Проекты\\2024", form_, host_);
  EXPECT_FALSE(backend_->KeyExists(PresetKeyPath("Проекты\\2024")));
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Проекты"));
}

TEST_P(PresetStoreTest, ANameNestedDeeperThanAKeyMayBeIsNotSaved) {
  std::string name = "a";
  // The name ends up 601 levels deep, one "a" and 600 more behind backslashes.
  for (int i = 0; i < 600; ++i) name += "\\a";
  try {
    Save(name);
    FAIL() << "saved";
  } catch (const RegistryError& error) {
    // StartDir is the first value a save writes, so the failure is reported there and no later
    // value is tried.
    EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
  }
  // The store stays readable.
  RebuildPresetList(*backend_, form_);
  // The failed save leaves no part of the nested name behind, not even its first level.
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>"));
}

TEST_P(PresetStoreTest, TheUnnamedPresetCannotBeDeleted) {
  Save("");
  form_.ComboBoxSettings.SetText("<без названия>");
  host_.messages.clear();
  // Both names of the unnamed preset are refused with an error message; the stored values and the
  // text in the box must stay.
  for (const char* name : {"", "<без названия>"}) DeleteSettings(*backend_, name, form_, host_);
  EXPECT_THAT(host_.errors, ElementsAre("Нельзя удалить настройку \"<без названия>\"!",
                                        "Нельзя удалить настройку \"<без названия>\"!"));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(HasValue("", "StartDir"));
  EXPECT_EQ(form_.ComboBoxSettings.text, "<без названия>");
}

TEST_P(PresetStoreTest, DeletingANamedPresetRebuildsTheListAndEmptiesTheBox) {
  Save("Старое");
  Save("Новое");
  form_.ComboBoxSettings.SetText("Старое");
  host_.messages.clear();
  // The name handed over is the box's own text, which the deletion empties, yet the message must
  // still show "Старое".
  DeleteSettings(*backend_, form_.ComboBoxSettings.text, form_, host_);  // as the menu passes it
  // Deleting a name that was never saved is no error; it is reported like any other deletion.
  DeleteSettings(*backend_, "Никогда не было", form_, host_);
  EXPECT_THAT(form_.ComboBoxSettings.items, ElementsAre("<без названия>", "Новое"));
  EXPECT_EQ(form_.ComboBoxSettings.text, "");
  EXPECT_THAT(host_.messages, ElementsAre("Настройка \"Старое\" удалена.",
                                          "Настройка \"Никогда не было\" удалена."));
}

// Memory keys that refuse every change, as a store without the right to write.
class ReadOnlyRegistry : public MemoryRegistry {
 public:
  // Returns false without calling the change function, so nothing is stored; reading still goes
  // through the memory keys, which stay empty.
  bool Update(const std::function<bool(RegKey&)>&) override { return false; }
};

// Loading must work without being able to create keys, while a save must say that it failed.
TEST(PresetStoreWithoutWriteRightTest, LoadsDefaultsAndFailsToSave) {
  ReadOnlyRegistry backend;
  form::FormMain form;
  RecordingMessages host;
  LoadedPlace place;
  // A marker that shows whether the list was rebuilt.
  form.ComboBoxSettings.items = {"stale"};
  LoadSettings(backend, "Архив", form, {"/here", "/opt/", "dd"}, place);
  EXPECT_EQ(form.EditStartDir.text, "/here");
  EXPECT_EQ(form.ComboBoxSort.item_index, 1);
  try {
    SaveSettings(backend, "Архив", form, host);
    FAIL() << "a save that stored nothing went unreported";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
  }
  EXPECT_TRUE(host.messages.empty());
  // The failed save stops before it reports success or rebuilds the list.
  EXPECT_THAT(form.ComboBoxSettings.items, ElementsAre("stale"));
  // Listing needs no right to write: with no keys at all it still offers the unnamed preset.
  RebuildPresetList(backend, form);
  EXPECT_THAT(form.ComboBoxSettings.items, ElementsAre("<без названия>"));
}

}  // namespace
}  // namespace kesh
