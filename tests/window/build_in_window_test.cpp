// Builds started from the window: the busy look, the stop request, the HTML question, closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_tree.h"
#include "window/window_test_support.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The window's look that a build changes.
struct Look {
  bool busy;
  std::string caption;
  std::string button;
  std::string glyph;
  bool pages;
  bool open_result;
  bool start_help_about;
  bool operator==(const Look&) const = default;
};

// gtest prints a failed comparison of two looks with this operator; without it the message would
// be raw bytes. The bottom buttons appear only when one of them is off.
std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << (look.busy ? "busy, " : "idle, ") << look.caption << ", " << look.button << ", "
             << look.glyph << (look.pages ? ", pages on" : ", pages off")
             << (look.open_result ? ", open on" : ", open off")
             << (look.start_help_about ? "" : ", a bottom button off");
}

// The look before a build and again after it, however it ended. Every field takes part in the
// comparison.
const Look kIdle = {false, "KeshArborix 1.8", "Построить дерево", "Arborix", true, true, true};

// A flat list of names with its header line, of a small tree.
class BuildInWindowTest : public ::testing::Test, public WindowHarness {
 protected:
  // FormCreate comes first because it loads settings and derives a result file name, which would
  // overwrite the choices made below.
  void SetUp() override {
    MakeFile(dir_ / "Work/a.txt");
    MakeFile(dir_ / "Work/Docs/b.txt");
    MakeFile(dir_ / "Work/Src/c.txt");
    work_ = dir_ / "Work";
    model.FormCreate({work_});
    form().RadioButtonResultFlat.SetChecked(true);
    form().CheckBoxShowHeaders.SetChecked(true);
    // An enabled item becomes unchecked and a disabled one checked, so only the column that cannot
    // be turned off remains and a row is just a path.
    for (form::CheckListItem& item : form().CheckListBoxInfo.items) item.checked = !item.enabled;
    // The result lies beside Work, not in it, so the report never lists itself.
    form().EditResultFile.SetText(dir_ / "out.txt");
  }

  // Callable at any moment, also from the runner's hooks in the middle of a build. The last field
  // is false as soon as one of the three bottom buttons is off.
  Look LookNow() {
    const form::FormMain& f = form();
    return {model.busy(),
            f.caption,
            f.ButtonStart.caption,
            f.ButtonStart.glyph,
            f.PageControlMain.enabled,
            f.ButtonOpenResult.enabled,
            f.ButtonStart.enabled && f.ButtonHelp.enabled && f.ButtonAbout.enabled};
  }

  std::string Row(const std::string& path) { return path + "\r\n"; }
  // Only the header goes through the code page: it is Cyrillic, while the names in the tree are
  // ASCII.
  std::string Header() { return ToCodePage("Название\r\n"); }
  // The root's row ends in a slash, the subfolders' rows do not, and a folder's own file precedes
  // its subfolders.
  std::string WholeReport() {
    return Header() + Row(work_ + "/") + Row(work_ + "/a.txt") + Row(work_ + "/Docs") +
           Row(work_ + "/Docs/b.txt") + Row(work_ + "/Src") + Row(work_ + "/Src/c.txt");
  }

  TempDir dir_;
  std::string work_;
};

TEST_F(BuildInWindowTest, ABuildRunsFromTheClickToTheClosedResultFile) {
  form().ButtonStart.Click();
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), WholeReport());
  EXPECT_EQ(LookNow(), kIdle);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_THAT(messages.errors, IsEmpty());
}

// The hooks run inside Click(), so the looks are collected in the order in which the build passes
// through them.
TEST_F(BuildInWindowTest, TheWindowLooksBusyWhileTheBuildRuns) {
  std::vector<Look> looks;
  runner.at_phase = [&](BuildPhase phase) {
    if (phase != BuildPhase::kDone) looks.push_back(LookNow());
  };
  uint64_t counted_entries = 0;
  // How often this is called is left open, so only the first count above zero is kept: calls with
  // 0, 1 and 3 would record one look, whose caption ends in " 1".
  runner.at_folder = [&](uint64_t entries) {
    if (entries == 0 || counted_entries != 0) return;
    counted_entries = entries;
    looks.push_back(LookNow());
  };
  form().ButtonStart.Click();
  // The bottom buttons stay on because the start button now serves to stop the build.
  const Look scanning = {
      true, "KeshArborix 1.8 - Сканирование...", "Прервать", "Cancel", false, false, true};
  Look counted = scanning;
  counted.caption += " " + std::to_string(counted_entries);
  Look writing = scanning;
  writing.caption = "KeshArborix 1.8 - Вывод в файл...";
  EXPECT_THAT(looks, ElementsAre(scanning, counted, writing));
  EXPECT_EQ(LookNow(), kIdle);
}

TEST_F(BuildInWindowTest, ASecondClickDuringTheScanStopsTheBuild) {
  int clicks = 0;
  // This click comes from inside the outer one, while the build runs, and so asks it to stop. The
  // counter keeps later calls from clicking again.
  runner.at_folder = [&](uint64_t) {
    if (clicks++ == 0) form().ButtonStart.Click();
  };
  form().ButtonStart.Click();
  // A stopped build leaves a closed file with the header and no rows, and still beeps once.
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), Header());
  EXPECT_EQ(LookNow(), kIdle);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_THAT(messages.errors, IsEmpty());

  // The next build starts afresh.
  runner.at_folder = nullptr;
  form().ButtonStart.Click();
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), WholeReport());
}

TEST_F(BuildInWindowTest, TheHtmlQuestionChangesTheExtensionOnYesOnly) {
  WriteFile(dir_ / "style.css", "td { }");
  form().EditStylesFile.SetText(dir_ / "style.css");
  form().RadioButtonResultHtml.SetChecked(true);
  // No must come before Yes: after Yes the name ends in .htm and the question is not asked again.
  for (const bool yes : {false, true}) {
    messages.answer_yes = yes;
    form().ButtonStart.Click();
    const std::string written = yes ? dir_ / "out.htm" : dir_ / "out.txt";
    EXPECT_EQ(form().EditResultFile.text, written);
    EXPECT_THAT(ReadFile(written), HasSubstr("<style type=\"text/css\">\r\n<!--\r\ntd { }"));
  }
  EXPECT_EQ(messages.questions.size(), 2u);
  form().ButtonStart.Click();  // the name has its extension now: no question
  EXPECT_EQ(messages.questions.size(), 2u);
}

TEST_F(BuildInWindowTest, AResultFileThatCannotBeOpenedLeavesTheWindowIdle) {
  form().EditResultFile.SetText(dir_ / "no/such/folder/out.txt");
  form().ButtonStart.Click();
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_THAT(messages.errors[0], HasSubstr("Не могу открыть файл-результат на запись!"));
  EXPECT_EQ(LookNow(), kIdle);
  // The beep marks a build that ran to its end or was stopped, not one that never began.
  EXPECT_EQ(messages.beeps, 0);

  form().EditResultFile.SetText(dir_ / "out.txt");
  form().ButtonStart.Click();
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), WholeReport());
}

TEST_F(BuildInWindowTest, ClosingDuringTheScanStopsTheBuildAndShowsNothingMore) {
  // Once the close has waited for the build, the guard keeps further calls from closing again.
  runner.at_folder = [&](uint64_t) {
    if (runner.waits == 0) model.FormClose();
  };
  form().ButtonStart.Click();
  EXPECT_EQ(runner.waits, 1);
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), Header());
  // Unlike a stop by the button, closing ends without a beep.
  EXPECT_EQ(messages.beeps, 0);
  EXPECT_FALSE(model.busy());
}

}  // namespace
}  // namespace kesh::test_support
