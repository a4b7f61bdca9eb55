// The tree form: indented lines with branch pieces, written by the walk through the entry writer.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "report_test_util.h"

namespace kesh {
namespace {

using namespace test_support;

// /work/ holds a.txt, b.txt, the folder Docs with c.doc, and the folder Src with main.c and the
// folder Lib, which holds x.h.
ReportSettings TreeSettings() {
  // The ">" is a file prefix, not part of the branch, so a file line reads "|--->a.txt" and a
  // folder line "|---Docs".
  ReportSettings settings;
  settings.StartDir = "/work/";
  settings.ResultType = ResultKind::kTree;
  settings.FilePref = ">";
  return settings;
}

// Each level below the first adds four columns: "|   " while the folder above still has siblings
// to come, four blanks once it was the last. So c.doc under Docs gets "|   `---", while x.h, below
// the last entries Src and Lib, gets eight blanks.
TEST(TreeFormTest, DrawsBranchesInAscii) {
  Tree tree;
  EXPECT_EQ(Readable(WriteReport(TreeSettings(), WorkTree(tree))),
            Readable(Lines({"/work/", "|--->a.txt", "|--->b.txt", "|---Docs", "|   `--->c.doc",
                            "`---Src", "    |--->main.c", "    `---Lib", "        `--->x.h"})));
}

TEST(TreeFormTest, DrawsBranchesWithBoxCharactersAndConvertsTextToDos) {
  ReportSettings settings = TreeSettings();
  settings.ResultCodePage = CodePage::kDos866;
  settings.PseudoGraph = true;
  settings.FilePref = "ф";
  Tree tree;
  const std::string f = Cp866("ф");
  // In code page 866 the bytes C3, C0, C4 and B3 are the tee, the corner, the horizontal and the
  // vertical line. A name starting with a letter from A to F must not follow such an escape in the
  // same literal, as C++ would read that letter as another hex digit.
  EXPECT_EQ(
      Readable(WriteReport(settings, WorkTree(tree, "Папка"))),
      Readable(Lines({"/work/", "\xC3\xC4\xC4\xC4" + f + "a.txt", "\xC3\xC4\xC4\xC4" + f + "b.txt",
                      "\xC3\xC4\xC4\xC4" + Cp866("Папка"), "\xB3   \xC0\xC4\xC4\xC4" + f + "c.doc",
                      "\xC0\xC4\xC4\xC4Src", "    \xC3\xC4\xC4\xC4" + f + "main.c",
                      "    \xC0\xC4\xC4\xC4Lib", "        \xC0\xC4\xC4\xC4" + f + "x.h"})));
}

// A folder at the deepest level is still listed, only its contents are left out: at level 1 Docs
// and Src appear bare, at level 2 Lib appears without x.h.
TEST(TreeFormTest, StopsAtMaxLevel) {
  ReportSettings settings = TreeSettings();
  settings.MaxLevel = 1;
  Tree tree;
  EXPECT_EQ(Readable(WriteReport(settings, WorkTree(tree))),
            Readable(Lines({"/work/", "|--->a.txt", "|--->b.txt", "|---Docs", "`---Src"})));
  settings.MaxLevel = 2;
  EXPECT_EQ(Readable(WriteReport(settings, WorkTree(tree))),
            Readable(Lines({"/work/", "|--->a.txt", "|--->b.txt", "|---Docs", "|   `--->c.doc",
                            "`---Src", "    |--->main.c", "    `---Lib"})));
}

TEST(TreeFormTest, DeepestLevelIs255) {
  Tree tree;
  TreeNode* deepest = Folder(tree, "d300", {});
  // The chain is built from the inside out, because a folder is made with its children; it ends
  // with d1 on top and d300 at the bottom, 45 levels past the limit.
  for (int level = 299; level >= 1; --level) {
    deepest = Folder(tree, "d" + std::to_string(level), {deepest});
  }
  ReportSettings settings = TreeSettings();
  const std::string report = WriteReport(settings, Folder(tree, "/work/", {deepest}));
  std::string blanks;
  for (int i = 0; i < 254; ++i) blanks += "    ";
  // One line for the start folder and one each for d1 to d255 make 256. Every folder is the last
  // of its list, so d255 stands after 254 groups of four blanks.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 256);
  EXPECT_TRUE(report.ends_with("\r\n" + blanks + "`---d255\r\n"))
      << report.substr(report.size() - 40);
}

// Hiding the start folder removes its line but does not renumber the levels: MaxLevel 1 still
// lists the four entries directly below it, and their branches are not moved to the left.
TEST(TreeFormTest, HiddenStartFolderKeepsTheLevelOneBranches) {
  ReportSettings settings = TreeSettings();
  settings.HideStartDir = true;
  settings.MaxLevel = 1;
  Tree tree;
  EXPECT_EQ(Readable(WriteReport(settings, WorkTree(tree))),
            Readable(Lines({"|--->a.txt", "|--->b.txt", "|---Docs", "`---Src"})));
  // A start folder without entries then writes nothing at all.
  EXPECT_EQ(WriteReport(settings, Folder(tree, "/empty/", {})), "");
}

// The prefix is lowered together with the file name, so "F-" comes out as "f-". The expected bytes
// are Windows-1251, where Ё and ё lie outside the run of the other Cyrillic letters and so are
// worth testing by themselves.
TEST(TreeFormTest, CaseChangesApplyToFolderNamesAndToFileNamesWithTheirPrefix) {
  ReportSettings settings = TreeSettings();
  settings.StartDir = "/WORK/";
  settings.DirsUpper = true;
  settings.FilesLower = true;
  settings.FilePref = "F-";
  Tree tree;
  TreeNode* root =
      Folder(tree, "/WORK/", {File(tree, "Отчёт.TXT"), Folder(tree, "Ёлка", {File(tree, "X.H")})});
  EXPECT_EQ(WriteReport(settings, root),
            Lines({"/WORK/", "|---f-" + test_support::Cp1251("отчёт.txt"),
                   "`---" + test_support::Cp1251("ЁЛКА"), "    `---f-x.h"}));
}

TEST(TreeFormTest, StartFolderLineFollowsPathMode) {
  // Mode 2 takes start_drive off the front of the path: "/mnt/data/Work/" becomes "/Work/", and
  // the drive's own root becomes "/". With an empty drive the path stays whole. Index -1 gives the
  // full path, as 0 does.
  const struct {
    int32_t path_mode;
    std::string start_dir;
    std::string start_drive;
    std::string first_line;
  } cases[] = {
      {0, "/mnt/data/Work/", "/mnt/data", "/mnt/data/Work/"},
      {-1, "/mnt/data/Work/", "/mnt/data", "/mnt/data/Work/"},
      {1, "/mnt/data/Work/", "/mnt/data", "./"},
      {2, "/mnt/data/Work/", "/mnt/data", "/Work/"},
      {2, "/mnt/data/", "/mnt/data", "/"},
      {2, "/home/me/", "", "/home/me/"},
  };
  for (const auto& c : cases) {
    ReportSettings settings = TreeSettings();
    settings.PathMode = OptionFromIndex<PathForm>(c.path_mode);
    settings.StartDir = c.start_dir;
    settings.StartDrive = c.start_drive;
    Tree tree;
    EXPECT_EQ(WriteReport(settings, Folder(tree, c.start_dir, {File(tree, "a")})),
              Lines({c.first_line, "`--->a"}))
        << "PathMode " << c.path_mode << " of " << c.start_dir;
  }
}

// Each offending byte gets its own mark, so the four bytes CR, LF, 01 and FF become four question
// marks. A line break let through would split the entry over two lines of the report.
TEST(TreeFormTest, ControlCharactersAndInvalidBytesInNamesBecomeQuestionMarks) {
  Tree tree;
  EXPECT_EQ(WriteReport(TreeSettings(), Folder(tree, "/work/", {File(tree, "a\r\nb\x01\xFF", 0)})),
            Lines({"/work/", "`--->a??b??"}));
}

// The stop is set before the writing begins, so not even the start folder's line may appear.
TEST(TreeFormTest, StopRequestWritesNothing) {
  Tree tree;
  ReportRun run;
  run.stop = true;
  EXPECT_EQ(WriteReport(TreeSettings(), WorkTree(tree), run), "");
}

}  // namespace
}  // namespace kesh
