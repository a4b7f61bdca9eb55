// The preset box, its save button and its menu, as the window runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "settings/preset_store.h"
#include "settings/settings_test_support.h"
#include "window/window_test_support.h"

namespace kesh::test_support {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PresetCommandsTest : public ::testing::Test, public WindowHarness {
 protected:
  // The empty name stands for the unnamed preset. The tests store before FormCreate, which fills
  // the list that Choose() searches.
  void Store(std::string_view preset, const std::vector<std::pair<std::string, RegValue>>& values) {
    const std::string path = PresetKeyPath(preset);
    memory.CreateKey(path);
    for (const auto& [name, value] : values) memory.SetValue(path, name, value);
  }

  // Picks by position, as a user does. A failed assertion leaves only this helper, not the calling
  // test, but it does so before the end iterator is turned into an index.
  void Choose(std::string_view preset) {
    const auto& items = form().ComboBoxSettings.items;
    const auto found = std::find(items.begin(), items.end(), preset);
    ASSERT_NE(found, items.end()) << preset;
    form().ComboBoxSettings.UserChoose(static_cast<int>(found - items.begin()));
  }
};

TEST_F(PresetCommandsTest, ChoosingAPresetLoadsItAndAppliesTheRules) {
  Store("", {{"SortMode", Dword(0)}});
  Store("Плоский", {{"ResultType", Dword(1)}, {"SortMode", Dword(2)}, {"StartDir", Str("/flat")}});
  model.FormCreate({});
  // Sort order 0 keeps the reverse box off; the check makes sure that its later change comes from
  // the chosen preset.
  ASSERT_FALSE(form().CheckBoxReverseSort.enabled);

  Choose("Плоский");
  EXPECT_TRUE(form().RadioButtonResultFlat.checked);
  EXPECT_EQ(form().EditStartDir.text, "/flat");
  // The preset stores no result file, so the name is derived from its start folder: "/flat" gives
  // "/flat/Arborix.txt".
  EXPECT_EQ(form().EditResultFile.text, "/flat/Arborix.txt");
  // The sort order lands after the last click of the load: only the rules after it see it.
  EXPECT_TRUE(form().CheckBoxReverseSort.enabled);
  EXPECT_EQ(form().ComboBoxSettings.text, "Плоский");

  // The unnamed preset stores no result type, so the load falls back to the tree instead of
  // keeping the flat list, and the tree turns the paths box off.
  Choose("<без названия>");
  EXPECT_TRUE(form().RadioButtonResultTree.checked);
  EXPECT_FALSE(form().ComboBoxPaths.enabled);
}

TEST_F(PresetCommandsTest, SavingConfirmsAndListsThePreset) {
  model.FormCreate({});
  form().RadioButtonResultHtml.SetChecked(true);
  form().ComboBoxSettings.UserType("Архив");
  form().ButtonSaveSettings.Click();
  EXPECT_THAT(messages.messages, ElementsAre("Настройка \"Архив\" сохранена."));
  EXPECT_THAT(form().ComboBoxSettings.items, Contains("Архив"));
  EXPECT_EQ(form().ComboBoxSettings.text, "Архив");
  // Reads the key back through a registry of its own, so the check covers what was stored and not
  // what the form shows. HTML is stored as 2, the flat list as 1.
  Registry registry(memory);
  ASSERT_TRUE(registry.OpenKey(PresetKeyPath("Архив"), false));
  EXPECT_EQ(registry.ReadInteger("ResultType"), 2);

  // An empty box saves the unnamed preset, and the message gives its display name.
  form().ComboBoxSettings.UserType("");
  model.MenuSaveSettingsClick();
  EXPECT_EQ(messages.messages.back(), "Настройка \"<без названия>\" сохранена.");
}

TEST_F(PresetCommandsTest, DeletingRefusesTheUnnamedPreset) {
  model.FormCreate({});
  // Both spellings mean the same preset, so each pass must add the same error and leave the base
  // key in place.
  for (const char* name : {"", "<без названия>"}) {
    form().ComboBoxSettings.UserType(name);
    model.MenuDeleteSettingsClick();
  }
  EXPECT_THAT(messages.errors, ElementsAre("Нельзя удалить настройку \"<без названия>\"!",
                                           "Нельзя удалить настройку \"<без названия>\"!"));
  EXPECT_THAT(messages.messages, IsEmpty());
  EXPECT_TRUE(memory.KeyExists(kBaseKey));
}

TEST_F(PresetCommandsTest, DeletingANamedPresetEmptiesTheBox) {
  Store("Архив", {{"ResultType", Dword(2)}});
  model.FormCreate({});
  Choose("Архив");
  model.MenuDeleteSettingsClick();
  EXPECT_THAT(messages.messages, ElementsAre("Настройка \"Архив\" удалена."));
  EXPECT_FALSE(memory.KeyExists(PresetKeyPath("Архив")));
  EXPECT_THAT(form().ComboBoxSettings.items, ElementsAre("<без названия>"));
  // The box is left empty; it does not fall back to the unnamed preset, although that is the only
  // item left.
  EXPECT_EQ(form().ComboBoxSettings.text, "");
  EXPECT_TRUE(form().RadioButtonResultHtml.checked);  // the options stay on screen
}

TEST_F(PresetCommandsTest, AStoreFailureIsShownInTheStandardErrorBox) {
  // The sort order is text where a number is expected. The result type is read before it and stays
  // applied: a failed load is not rolled back.
  Store("Сломанный", {{"ResultType", Dword(1)}, {"SortMode", Str("2")}});
  model.FormCreate({});
  Choose("Сломанный");
  EXPECT_THAT(messages.exceptions, ElementsAre("Invalid data type for 'SortMode'"));
  EXPECT_TRUE(form().RadioButtonResultFlat.checked);
}

}  // namespace
}  // namespace kesh::test_support
