// The window's smaller commands: the result file following the start folder, the two buttons
// following both names, opening the result, help and its key, reordering the info columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_tree.h"
#include "window/window_test_support.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the window model through its form controls and keys, then checks the form and what the
// harness's recording partners took down. Control changes act at once, so a test can set a text or
// click and read the result on the next line. The recorders keep everything they get, which is why
// tests look at the last entry or clear the errors between rows. Two tests go round the fixture:
// the F1 one builds a new harness for each row, and the list-moving one works on a bare form.
class WindowCommandsTest : public ::testing::Test, public WindowHarness {
 protected:
  // Constructing the harness does not run FormCreate, so it has to run here before a test touches
  // a control.
  void SetUp() override { model.FormCreate({}); }

  // The build and open buttons and the result-file field, in this order.
  std::vector<bool> NameControls() {
    return {form().ButtonStart.enabled, form().ButtonOpenResult.enabled,
            form().EditResultFile.enabled};
  }
};

// A slash is added only where the folder lacks one, then the file name is appended: "/work" and
// "/work/" both give "/work/", while "/" stays a single slash. The rows share one form, so a later
// folder replaces the earlier one in the name.
TEST_F(WindowCommandsTest, TheResultFileFollowsTheStartFolder) {
  const struct {
    const char* start_dir;
    const char* folder;
    const char* result_file;
  } cases[] = {{"/work", "/work/", "/work/Arborix.txt"},
               {"/work/", "/work/", "/work/Arborix.txt"},
               {"/", "/", "/Arborix.txt"},
               {"photos", "photos/", "photos/Arborix.txt"}};
  for (const auto& c : cases) {
    form().EditStartDir.SetText(c.start_dir);
    EXPECT_EQ(form().EditResultFile.text, c.result_file) << c.start_dir;
    EXPECT_EQ(model.place().StartDir, c.folder) << c.start_dir;
  }
}

TEST_F(WindowCommandsTest, AFrozenResultFileStaysWhereItIs) {
  // The box has to be ticked before the folder changes; otherwise "/work" would replace the name
  // with "/work/Arborix.txt".
  form().CheckBoxFreezeResultFile.SetChecked(true);
  form().EditResultFile.SetText("/elsewhere/report.txt");
  form().EditStartDir.SetText("/work");
  EXPECT_EQ(form().EditResultFile.text, "/elsewhere/report.txt");
  // Whichever name changed last decides the buttons.
  form().EditStartDir.SetText(" \t");
  // A folder of blanks and tabs counts as empty here. As the frozen name does not change, nothing
  // enables the buttons again afterwards.
  EXPECT_THAT(NameControls(), ElementsAre(false, false, false));
  form().EditResultFile.SetText("/elsewhere/other.txt");
  // The result file's change looks at its own text alone, so both buttons come on while the start
  // folder is still blank. The field itself stays disabled, because only the start folder governs
  // it.
  EXPECT_THAT(NameControls(), ElementsAre(true, true, false));
}

TEST_F(WindowCommandsTest, EmptyingANameDisablesTheButtons) {
  form().EditStartDir.SetText("/work");
  form().EditStartDir.SetText("");
  EXPECT_THAT(NameControls(), ElementsAre(false, false, false));
  // An empty folder produces no new name; the last one derived is kept.
  EXPECT_EQ(form().EditResultFile.text, "/work/Arborix.txt");

  form().EditStartDir.SetText("/work");
  EXPECT_THAT(NameControls(), ElementsAre(true, true, true));
  form().EditResultFile.SetText("  ");
  // A blank result name disables the buttons but leaves its own field enabled, so that a name can
  // still be typed there.
  EXPECT_THAT(NameControls(), ElementsAre(false, false, true));
}

// Three blanks are not an empty text when the name is derived: they get a slash and the file name
// like any other folder, although the same blanks count as empty when the controls are enabled or
// disabled.
TEST_F(WindowCommandsTest, ABlankStartFolderStillGivesAResultFile) {
  form().EditStartDir.SetText("   ");
  // The field was disabled by the start folder, the buttons enabled again by the result file.
  EXPECT_EQ(form().EditResultFile.text, "   /Arborix.txt");
  EXPECT_THAT(NameControls(), ElementsAre(true, true, false));
}

// The fake shell returns the row's outcome whatever the path is, so the rows combine outcomes and
// paths freely. A file not found gets its own message only if its folder exists; with the folder
// missing too, as for "no/such.txt", the general launch error appears.
TEST_F(WindowCommandsTest, OpeningTheResultTellsItsFailuresApart) {
  TempDir dir;
  const std::string missing_in_folder = dir / "missing.txt";
  const std::string missing_folder = dir / "no/such.txt";
  const struct {
    OpenOutcome outcome;
    std::string file;
    std::vector<std::string> errors;
  } cases[] = {
      {OpenOutcome::kOpened, missing_in_folder, {}},
      {OpenOutcome::kNotFound, missing_in_folder, {"Файл-результат не найден!"}},
      {OpenOutcome::kNotFound,
       missing_folder,
       {"Ошибка запуска приложения, ассоциированного с расширением."}},
      {OpenOutcome::kNoApplication,
       missing_in_folder,
       {"Ошибка запуска приложения, ассоциированного с расширением."}},
  };
  for (const auto& c : cases) {
    messages.errors.clear();
    shell.outcome = c.outcome;
    form().EditResultFile.SetText(c.file);
    form().ButtonOpenResult.Click();
    EXPECT_EQ(shell.opened.back(), c.file);
    EXPECT_EQ(messages.errors, c.errors) << c.file;
  }
}

// An About link that the shell knows it could not open gets the same message; one that opened,
// or that the desktop does not tell about, none.
TEST_F(WindowCommandsTest, ALinkThatCouldNotBeOpenedIsReported) {
  for (const bool opens : {true, false}) {
    messages.errors.clear();
    shell.url_opens = opens;
    model.OpenLink("mailto:team@kesharborix.example.org");
    EXPECT_EQ(shell.opened.back(), "mailto:team@kesharborix.example.org");
    EXPECT_EQ(messages.errors,
              opens ? std::vector<std::string>{}
                    : std::vector<std::string>{
                          "Ошибка запуска приложения, ассоциированного с расширением."});
  }
}

// The whole text is tried first as an existing file; failing that, its first word is taken. Quotes
// are dropped and keep blanks inside a word, and they may close in mid-word: in the last row `b c`
// is quoted, `d` joins it to give `b cd`, and `e` is left out.
TEST_F(WindowCommandsTest, TheFileToOpenIsTheNameOrItsFirstWord) {
  TempDir dir;
  const std::string with_blank = dir / "my report.txt";
  // The file must really exist, or its unquoted name would be cut at the blank. The files of the
  // last two rows need not exist, since the fake shell only records the path.
  WriteFile(with_blank, "x");
  const struct {
    std::string text;
    std::string opened;
  } cases[] = {
      {with_blank, with_blank},                                  // an existing file, blanks and all
      {"\"" + with_blank + "\"", with_blank},                    // quotes removed
      {"  " + dir.path() + "/a.txt -x", dir.path() + "/a.txt"},  // the first word
      {"\"" + dir.path() + "/b c\"d e", dir.path() + "/b cd"},
  };
  for (const auto& c : cases) {
    form().EditResultFile.SetText(c.text);
    form().ButtonOpenResult.Click();
    EXPECT_EQ(shell.opened.back(), c.opened) << c.text;
  }
}

TEST_F(WindowCommandsTest, HelpAndAboutGoToTheView) {
  form().ButtonHelp.Click();
  form().ButtonAbout.Click();
  // The folder comes from the test environment's store settings; the "#" is put between file and
  // topic by the recording view.
  EXPECT_THAT(view.help, ElementsAre("/opt/kesh/kesharborix.html#Content"));
  EXPECT_EQ(view.about, 1);
}

struct KeyEvent {
  bool down;
  // No modifier by default, so {true} is a plain press and {false} a plain release.
  ShiftState shift = 0;
};

// A release shows help once a plain F1 press has been seen, and it does not use that press up: one
// press and two releases give 2. A press with Shift does not count, so a plain release after it
// gives 0.
TEST_F(WindowCommandsTest, HelpOpensWhenF1IsReleased) {
  const struct {
    const char* what;
    std::vector<KeyEvent> events;
    size_t help_shown;
  } cases[] = {
      {"press and release", {{true}, {false}}, 1},
      {"auto-repeat", {{true}, {true}, {true}, {false}}, 1},
      {"Shift", {{true, kShiftKey}, {false, kShiftKey}}, 0},
      {"Ctrl", {{true, kCtrlKey}, {false, kCtrlKey}}, 0},
      {"Alt", {{true, kAltKey}, {false, kAltKey}}, 0},
      {"a mouse button held", {{true, kMouseButton}, {false, kMouseButton}}, 0},
      {"a release whose press went elsewhere", {{false}}, 0},
      {"a release before the first press", {{false}, {true}, {false}}, 1},
      {"every release after the first press", {{true}, {false}, {false}}, 2},
      {"Shift+F1 does not count as the first press", {{true, kShiftKey}, {false}}, 0},
  };
  for (const auto& c : cases) {
    // The model remembers the first press, so a shared one would let an earlier row's press count
    // for the rows that expect 0.
    WindowHarness fresh;
    fresh.model.FormCreate({});
    for (const KeyEvent& event : c.events) {
      if (event.down) {
        fresh.model.KeyDown(Key::kF1, event.shift);
      } else {
        fresh.model.KeyUp(Key::kF1, event.shift);
      }
    }
    EXPECT_EQ(fresh.view.help.size(), c.help_shown) << c.what;
  }
}

TEST_F(WindowCommandsTest, F2AndF8ActOnlyInThePresetBox) {
  form().ComboBoxSettings.SetText("Архив");
  const std::vector<const form::Widget*> elsewhere = {&form().EditStartDir,
                                                      &form().CheckListBoxInfo, nullptr};
  // The null pointer stands for no control having the focus.
  for (const form::Widget* focus : elsewhere) {
    model.SetFocus(focus);
    model.KeyDown(Key::kF2, 0);
    model.KeyDown(Key::kF8, 0);
  }
  EXPECT_THAT(messages.messages, IsEmpty());

  model.SetFocus(&form().ComboBoxSettings);
  model.KeyDown(Key::kF2, kShiftKey);
  EXPECT_THAT(messages.messages, IsEmpty());
  // F2 comes first so that F8 has a preset of that name to delete.
  model.KeyDown(Key::kF2, 0);
  model.KeyDown(Key::kF8, 0);
  EXPECT_THAT(messages.messages,
              ElementsAre("Настройка \"Архив\" сохранена.", "Настройка \"Архив\" удалена."));
}

// Writes each item as one string, with " +" for a tick and " off" for a disabled item, so that
// order and marks are compared together. The parentheses are needed because + binds tighter than
// ?:.
std::vector<std::string> Items(const form::CheckListBox& list) {
  std::vector<std::string> items;
  for (const form::CheckListItem& item : list.items)
    items.push_back(item.text + (item.checked ? " +" : "") + (item.enabled ? "" : " off"));
  return items;
}

TEST_F(WindowCommandsTest, MovingAnInfoItemTakesItsMarksAndTheSelectionAlong) {
  form().RadioButtonResultFlat.SetChecked(true);
  form::CheckListBox& list = form().CheckListBoxInfo;
  list.items[2].checked = false;  // "Время создания"
  list.UserClickItem(1, false);   // "Размер"
  ASSERT_TRUE(form().ComboBoxSizes.enabled);

  // Each click swaps the selected item with its neighbour: "Размер" goes from index 1 to 2 to 3,
  // and the two time items each move up by one.
  form().SpeedButtonDown.Click();
  form().SpeedButtonDown.Click();
  EXPECT_THAT(Items(list), ElementsAre("Название + off", "Время создания", "Время изменения +",
                                       "Размер +", "Атрибуты +"));
  EXPECT_EQ(list.item_index, 3);
  EXPECT_TRUE(form().ComboBoxSizes.enabled);

  form().SpeedButtonDown.Click();
  EXPECT_EQ(list.item_index, 4);
  EXPECT_FALSE(form().SpeedButtonDown.enabled);
  form().SpeedButtonDown.Click();  // disabled at the bottom; nothing moves
  EXPECT_EQ(list.item_index, 4);

  // Index 1 now holds "Время создания". Moving it up pushes the disabled "Название" down to 1 with
  // its tick and its disabled state intact.
  list.UserClickItem(1, false);
  form().SpeedButtonUp.Click();
  EXPECT_THAT(Items(list), ElementsAre("Время создания", "Название + off", "Время изменения +",
                                       "Атрибуты +", "Размер +"));
  EXPECT_EQ(list.item_index, 0);
  EXPECT_FALSE(form().SpeedButtonUp.enabled);
  EXPECT_TRUE(form().SpeedButtonDown.enabled);
}

// The function checks the range itself and does not rely on the buttons being disabled. The rows
// are no selection, the first item moved up, and the last of five moved down.
TEST(MoveListBoxItemTest, MovesNothingPastTheEndsOrWithoutASelection) {
  form::FormMain f;
  const std::vector<std::string> before = Items(f.CheckListBoxInfo);
  // Only the first pair names its type; the braced list takes its element type from it.
  for (const auto& [selected, delta] : {std::pair{-1, 1}, {0, -1}, {4, 1}}) {
    f.CheckListBoxInfo.SetItemIndex(selected);
    MoveListBoxItem(f.CheckListBoxInfo, delta);
    EXPECT_EQ(f.CheckListBoxInfo.item_index, selected);
    EXPECT_EQ(Items(f.CheckListBoxInfo), before);
  }
}

TEST_F(WindowCommandsTest, LeavingTheInfoListClearsItsSelection) {
  form().RadioButtonResultFlat.SetChecked(true);
  // The list must hold the focus first, since its selection is cleared when the focus passes from
  // it to another control.
  model.SetFocus(&form().CheckListBoxInfo);
  form().CheckListBoxInfo.UserClickItem(2, false);
  ASSERT_TRUE(form().SpeedButtonUp.enabled);
  // A tick toggled with the space key runs no rule until the list is left.
  form().CheckListBoxInfo.UserClickItem(1, false);
  form().CheckListBoxInfo.UserToggleSelected();
  EXPECT_TRUE(form().ComboBoxSizes.enabled);

  model.SetFocus(&form().CheckListBoxInfo);  // the focus stays: nothing happens
  EXPECT_EQ(form().CheckListBoxInfo.item_index, 1);
  // Leaving clears the selection, which disables both move buttons, and applies the toggled tick,
  // so the sizes box is disabled only now.
  model.SetFocus(&form().CheckBoxShowHeaders);
  EXPECT_EQ(form().CheckListBoxInfo.item_index, -1);
  EXPECT_FALSE(form().SpeedButtonUp.enabled);
  EXPECT_FALSE(form().SpeedButtonDown.enabled);
  EXPECT_FALSE(form().ComboBoxSizes.enabled);
}

}  // namespace
}  // namespace kesh::test_support
