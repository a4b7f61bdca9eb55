/*
 * Checks which controls of the main window are enabled for a given choice of options. A test
 * builds a fresh form, sets its buttons, lists and info items, runs EnableDisableControls and then
 * reads the enabled flags through a map from control name to widget. The starting state is
 * compared as a complete set, while the table of cases names just the controls each case is about.
 * Every table case also runs the rules twice to see that the result is stable. CheckShowSizes,
 * which looks for a checked size item, is tested directly at the end.
 */
#include "options/control_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kesh {
namespace {

// Every control whose enabled state the rules decide, by its name.
std::map<std::string, const form::Widget*> RuledControls(const form::FormMain& f) {
// The key is the member's own name, so the names in the expectations must be spelled like the
// members. The pointers lead into f, which therefore has to outlive the map, and they show later
// changes to its flags.
#define KESH_CONTROL(name) \
  { #name, &f.name }
  return {
      KESH_CONTROL(GroupBoxCodePage),
      KESH_CONTROL(RadioButtonWin),
      KESH_CONTROL(RadioButtonDos),
      KESH_CONTROL(RadioButtonUtf8),
      KESH_CONTROL(RadioButtonFilesOnly),
      KESH_CONTROL(CheckBoxHideStartDir),
      KESH_CONTROL(EditFilePref),
      KESH_CONTROL(LabelFilePref),
      KESH_CONTROL(CheckBoxDirsUpper),
      KESH_CONTROL(CheckBoxFilesLower),
      KESH_CONTROL(CheckBoxSkipEmptyDirs),
      KESH_CONTROL(CheckBoxPseudoGraph),
      KESH_CONTROL(CheckBoxReverseSort),
      KESH_CONTROL(ComboBoxPaths),
      KESH_CONTROL(LabelPaths),
      KESH_CONTROL(ComboBoxQuotes),
      KESH_CONTROL(LabelQuotes),
      KESH_CONTROL(ComboBoxSizes),
      KESH_CONTROL(LabelSizes),
      KESH_CONTROL(EditSizePrecision),
      KESH_CONTROL(LabelSizePrecision),
      KESH_CONTROL(CheckListBoxInfo),
      KESH_CONTROL(SpeedButtonUp),
      KESH_CONTROL(SpeedButtonDown),
      KESH_CONTROL(CheckBoxShowHeaders),
      KESH_CONTROL(GroupBoxDelimiter),
      KESH_CONTROL(RadioButtonSemicolon),
      KESH_CONTROL(RadioButtonComma),
      KESH_CONTROL(RadioButtonTabulation),
      KESH_CONTROL(RadioButtonUserDelimiter),
      KESH_CONTROL(EditUserDelimiter),
      KESH_CONTROL(LabelDirSizeSubstitute),
      KESH_CONTROL(EditDirSizeSubstitute),
      KESH_CONTROL(LabelDateTimeFormat),
      KESH_CONTROL(EditDateTimeFormat),
      KESH_CONTROL(GroupBoxTitle),
      KESH_CONTROL(CheckBoxTitleText),
      KESH_CONTROL(EditTitleText),
      KESH_CONTROL(CheckBoxTitleStartDir),
      KESH_CONTROL(CheckBoxHtmlCatalog),
      KESH_CONTROL(LabelStylesFile),
      KESH_CONTROL(EditStylesFile),
      KESH_CONTROL(CheckBoxLinksOnce),
      KESH_CONTROL(CheckBoxDiskUsage),
  };
#undef KESH_CONTROL
}

// Copies names rather than pointers, so a result taken before a second run of the rules can be
// compared with one taken after it.
std::set<std::string> EnabledControls(const form::FormMain& f) {
  std::set<std::string> names;
  for (const auto& [name, control] : RuledControls(f))
    if (control->enabled) names.insert(name);
  return names;
}

// The match is on the complete set: a ruled control that is enabled without being listed fails the
// test just as a missing one does. A control absent from RuledControls goes unnoticed.
TEST(EnableDisableControlsTest, TheWindowDefaultsLeaveOnlyTheTreeOptionsEnabled) {
  form::FormMain f;
  f.EditSizePrecision.enabled = f.EditTitleText.enabled = false;  // to be seen turned on, not left
  EnableDisableControls(f);
  EXPECT_THAT(
      EnabledControls(f),
      ::testing::UnorderedElementsAre(
          "GroupBoxCodePage", "RadioButtonWin", "RadioButtonDos", "RadioButtonUtf8",
          "CheckBoxHideStartDir", "EditFilePref", "LabelFilePref", "CheckBoxDirsUpper",
          "CheckBoxFilesLower", "CheckBoxSkipEmptyDirs", "CheckBoxLinksOnce", "CheckBoxDiskUsage"));
}

// One row of the table. The text in what becomes part of the test's name; setup changes a form
// that is otherwise at its defaults; expected may leave out controls the case does not care about,
// and those are then not checked.
struct RuleCase {
  const char* what;
  std::function<void(form::FormMain&)> setup;
  std::vector<std::pair<const char*, bool>> expected;  // control name, enabled
};

// Flat list with the sizes shown (an info item other than the name checked).
void FlatWithSizes(form::FormMain& f) {
  // Item 1 is the size in the default order of the list. Cases that need another order or another
  // state change it after calling this.
  f.RadioButtonResultFlat.SetChecked(true);
  f.CheckListBoxInfo.items[1].checked = true;
}

class RuleCaseTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCaseTest, EnablesExactlyAsTheOptionsSay) {
  form::FormMain f;
  // The options have to be set before the rules run, since the rules read them from the form.
  GetParam().setup(f);
  EnableDisableControls(f);
  const auto controls = RuledControls(f);
  // The at() call throws on a name that RuledControls lacks, so a misspelled control fails the
  // case instead of passing unseen.
  for (const auto& [name, enabled] : GetParam().expected)
    EXPECT_EQ(controls.at(name)->enabled, enabled) << name;
  // The rules keep no state: a second run changes nothing.
  const std::set<std::string> once = EnabledControls(f);
  // Rules that took an enabled flag as input could give another answer once the first run had
  // changed the flags; comparing the two sets shows that.
  EnableDisableControls(f);
  EXPECT_EQ(EnabledControls(f), once);
}

// A case that presses no result button runs with the tree, which is the form's default. Cases are
// often paired so that one option differs and the expectation flips, which ties the outcome to
// that option.
const RuleCase kRuleCases[] = {
    {"DosWithTreeDrawsPseudoGraphics",
     [](form::FormMain& f) { f.RadioButtonDos.SetChecked(true); },
     {{"CheckBoxPseudoGraph", true}}},
    {"DosWithFlatListHasNoPseudoGraphics",
     [](form::FormMain& f) {
       // Same code page as the case above; only the flat list is new, so it is what turns the
       // pseudographics off. The DOS button itself must stay available.
       f.RadioButtonDos.SetChecked(true);
       f.RadioButtonResultFlat.SetChecked(true);
     },
     {{"CheckBoxPseudoGraph", false}, {"RadioButtonDos", true}}},
    {"Utf8WithTreeDrawsPseudoGraphics",
     [](form::FormMain& f) { f.RadioButtonUtf8.SetChecked(true); },
     {{"CheckBoxPseudoGraph", true}}},
    {"Utf8WithFlatListHasNoPseudoGraphics",
     [](form::FormMain& f) {
       // The flat list rules out pseudographics for UTF-8 too, without taking the code page away.
       f.RadioButtonUtf8.SetChecked(true);
       f.RadioButtonResultFlat.SetChecked(true);
     },
     {{"CheckBoxPseudoGraph", false}, {"RadioButtonUtf8", true}}},
    {"HtmlIsInWin1251OrUtf8",
     [](form::FormMain& f) { f.RadioButtonResultHtml.SetChecked(true); },
     {{"GroupBoxCodePage", true},
      {"RadioButtonWin", true},
      {"RadioButtonUtf8", true},
      {"RadioButtonDos", false},
      {"GroupBoxTitle", true},
      {"CheckBoxTitleText", true},
      {"EditTitleText", true},
      {"CheckBoxTitleStartDir", true},
      {"CheckBoxHtmlCatalog", true},
      {"LabelStylesFile", true},
      {"EditStylesFile", true},
      {"GroupBoxDelimiter", false},
      {"ComboBoxQuotes", false}}},
    {"HtmlWithoutTitleTextKeepsTheStartFolderTitle",
     [](form::FormMain& f) {
       // Only the text field depends on the title text box; the start folder box depends on the
       // result type and stays enabled.
       f.RadioButtonResultHtml.SetChecked(true);
       f.CheckBoxTitleText.SetChecked(false);
     },
     {{"EditTitleText", false}, {"CheckBoxTitleStartDir", true}}},
    {"DirsOnlyWithTreeHasNoFileOptions",
     [](form::FormMain& f) { f.RadioButtonDirsOnly.SetChecked(true); },
     {{"CheckBoxFilesLower", false}, {"EditFilePref", false}, {"LabelFilePref", false}}},
    {"FilesOnlyWithFlatListHasNoFolderOptions",
     [](form::FormMain& f) {
       // The folder options go because only files are listed, and the file name case stays. The
       // substitute for a folder's size goes as well, as no folder has a line of its own.
       f.RadioButtonResultFlat.SetChecked(true);
       f.RadioButtonFilesOnly.SetChecked(true);
     },
     {{"RadioButtonFilesOnly", true},
      {"CheckBoxHideStartDir", false},
      {"CheckBoxDirsUpper", false},
      {"CheckBoxSkipEmptyDirs", false},
      {"LabelDirSizeSubstitute", false},
      {"EditDirSizeSubstitute", false},
      {"CheckBoxFilesLower", true},
      {"EditFilePref", false}}},
    {"TreeDisablesACheckedFilesOnlyThatStillRules",
     [](form::FormMain& f) {
       // The button stays checked while the tree disables it, and the folder options still follow
       // its checked state. A rule that asked for an enabled button would leave them on.
       f.RadioButtonFilesOnly.SetChecked(true);
       f.RadioButtonResultTree.SetChecked(true);
     },
     {{"RadioButtonFilesOnly", false},
      {"CheckBoxHideStartDir", false},
      {"CheckBoxDirsUpper", false},
      {"CheckBoxSkipEmptyDirs", false}}},
    {"FlatListEnablesItsOwnControls",
     FlatWithSizes,
     {{"ComboBoxPaths", true},
      {"LabelPaths", true},
      {"ComboBoxQuotes", true},
      {"LabelQuotes", true},
      {"GroupBoxDelimiter", true},
      {"RadioButtonSemicolon", true},
      {"RadioButtonComma", true},
      {"RadioButtonTabulation", true},
      {"RadioButtonUserDelimiter", true},
      {"EditUserDelimiter", true},
      {"CheckListBoxInfo", true},
      {"CheckBoxShowHeaders", true},
      {"LabelDateTimeFormat", true},
      {"EditDateTimeFormat", true},
      {"GroupBoxTitle", false},
      {"EditStylesFile", false}}},
    {"SizesFollowTheSizeItemWhereverItStands",
     [](form::FormMain& f) {
       FlatWithSizes(f);
       // The checked size item moves to the last place and an unchecked one takes place 1, so a
       // rule bound to the position would find no sizes.
       std::swap(f.CheckListBoxInfo.items[1], f.CheckListBoxInfo.items[4]);
       // Unit 1 is not bytes, so a precision makes sense and its field must be on.
       f.ComboBoxSizes.SetItemIndex(1);
     },
     {{"ComboBoxSizes", true},
      {"LabelSizes", true},
      {"EditSizePrecision", true},
      {"LabelSizePrecision", true}}},
    {"AnUncheckedSizeItemDisablesSizesAndPrecision",
     [](form::FormMain& f) {
       FlatWithSizes(f);
       // Takes back the check that FlatWithSizes set.
       f.CheckListBoxInfo.items[1].checked = false;
       // A unit that would allow a precision is chosen on purpose, so the missing size item is the
       // only reason for the fields to be off.
       f.ComboBoxSizes.SetItemIndex(2);
     },
     {{"ComboBoxSizes", false},
      {"LabelSizes", false},
      {"EditSizePrecision", false},
      {"LabelSizePrecision", false}}},
    {"SizesInBytesHaveNoPrecision",
     [](form::FormMain& f) {
       FlatWithSizes(f);
       // Unit 0 is bytes, which are whole numbers: the unit can still be changed, but the
       // precision is off.
       f.ComboBoxSizes.SetItemIndex(0);
     },
     {{"ComboBoxSizes", true}, {"EditSizePrecision", false}, {"LabelSizePrecision", false}}},
    {"SizesWithNoUnitChosenHaveAPrecision",
     FlatWithSizes,
     {{"EditSizePrecision", true}, {"LabelSizePrecision", true}}},
    {"NoSortOrderCannotBeReversed",
     [](form::FormMain& f) { f.ComboBoxSort.SetItemIndex(0); },
     {{"CheckBoxReverseSort", false}}},
    {"ASortOrderCanBeReversed",
     [](form::FormMain& f) { f.ComboBoxSort.SetItemIndex(4); },
     {{"CheckBoxReverseSort", true}}},
    {"TheFirstInfoItemMovesOnlyDown",
     [](form::FormMain& f) {
       // The flat list is needed here because in a tree both arrows stay off whatever is selected,
       // as the last case shows.
       FlatWithSizes(f);
       f.CheckListBoxInfo.SetItemIndex(0);
     },
     {{"SpeedButtonUp", false}, {"SpeedButtonDown", true}}},
    {"TheLastInfoItemMovesOnlyUp",
     [](form::FormMain& f) {
       FlatWithSizes(f);
       // The default list has five items, so 4 is the last index and there is nothing below to
       // swap with.
       f.CheckListBoxInfo.SetItemIndex(4);
     },
     {{"SpeedButtonUp", true}, {"SpeedButtonDown", false}}},
    {"AMiddleInfoItemMovesBothWays",
     [](form::FormMain& f) {
       FlatWithSizes(f);
       // Index 2 has a neighbour on either side.
       f.CheckListBoxInfo.SetItemIndex(2);
     },
     {{"SpeedButtonUp", true}, {"SpeedButtonDown", true}}},
    {"NoSelectedInfoItemMovesNowhere",
     FlatWithSizes,
     {{"SpeedButtonUp", false}, {"SpeedButtonDown", false}}},
    {"JsonIsInUtf8WithEveryFolderAndItsColumnsInBytesAndIso8601",
     [](form::FormMain& f) {
       f.RadioButtonResultJson.SetChecked(true);
       // With the size item checked a flat list would enable the units; JSON must keep them off
       // all the same, while the list of items itself stays usable.
       f.CheckListBoxInfo.items[1].checked = true;
     },
     {{"GroupBoxCodePage", false},
      {"RadioButtonDos", false},
      {"RadioButtonUtf8", false},
      {"RadioButtonFilesOnly", false},
      {"CheckBoxHideStartDir", false},
      {"CheckListBoxInfo", true},
      {"CheckBoxShowHeaders", false},
      {"ComboBoxSizes", false},
      {"EditDateTimeFormat", false},
      {"EditDirSizeSubstitute", false},
      {"ComboBoxPaths", false},
      {"EditStylesFile", false},
      {"CheckBoxLinksOnce", true},
      {"CheckBoxDiskUsage", true}}},
    {"TheNcduExportWritesItsOwnFieldsAndBothSizes",
     [](form::FormMain& f) { f.RadioButtonResultNcdu.SetChecked(true); },
     {{"GroupBoxCodePage", false},
      {"RadioButtonFilesOnly", false},
      {"CheckListBoxInfo", false},
      {"CheckBoxLinksOnce", false},
      {"CheckBoxDiskUsage", false}}},
    {"ATreeMovesNoInfoItem",
     [](form::FormMain& f) { f.CheckListBoxInfo.SetItemIndex(2); },
     {{"CheckListBoxInfo", false}, {"SpeedButtonUp", false}, {"SpeedButtonDown", false}}},
};

// The names are passed to GoogleTest as they are, so each one must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RuleCaseTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CheckShowSizesTest, FindsTheSizeItemByItsText) {
  form::FormMain f;
  // A reference, so the changes below reach the form that CheckShowSizes reads.
  std::vector<form::CheckListItem>& items = f.CheckListBoxInfo.items;
  EXPECT_FALSE(CheckShowSizes(f));
  items[1].checked = true;  // "Размер"
  EXPECT_TRUE(CheckShowSizes(f));
  // The checked size item is now at index 3 and must still be found.
  std::swap(items[1], items[3]);
  EXPECT_TRUE(CheckShowSizes(f));
  items[1].checked = true;  // now "Время изменения"
  // What is left is a checked item at index 1 that is not the size. A test of the position alone
  // would answer true here.
  items[3].checked = false;
  EXPECT_FALSE(CheckShowSizes(f));
}

}  // namespace
}  // namespace kesh
