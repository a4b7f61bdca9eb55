// The walk cut into runs of a line or two, formatted on four threads, writes the bytes of the walk
// on one thread, in every form and for every option that changes what the walk visits; a stop
// during the walk ends it with a beginning of those bytes, whole runs of whole lines.
#include "report/parallel_walk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "report_test_util.h"

namespace kesh {
namespace {

using namespace test_support;

// Nested folders of different sizes, so runs end inside lists, at large folders and below them.
TreeNode* NestedTree(Tree& tree) {
  const auto files = [&tree](const std::string& stem, int count) {
    std::vector<TreeNode*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(File(tree, stem + std::to_string(i), i * 700));
    return nodes;
  };
  const auto folder = [&tree](std::string_view name, std::vector<TreeNode*> content) {
    TreeNode* node = Folder(tree, name, {});
    TreeNode** link = &node->FirstChild;
    for (TreeNode* child : content) {
      node->Size += child->Size;
      *link = child;
      link = &child->NextSibling;
    }
    return node;
  };
  std::vector<TreeNode*> deep = files("d", 3);
  deep.push_back(folder("Глубже", files("g", 9)));
  std::vector<TreeNode*> big = files("b", 20);
  big.push_back(folder("Sub A", deep));
  big.push_back(folder("Sub B", files("s", 4)));
  big.push_back(folder("Empty", {}));
  std::vector<TreeNode*> top = files("top", 5);
  top.push_back(folder("Big", big));
  top.push_back(folder("Small", files("x", 2)));
  top.push_back(folder("Last", {folder("Inner", files("i", 6))}));
  return folder("/work/", top);
}

TEST(ParallelWalkTest, RunsOfALineOrTwoWriteTheSameBytes) {
  Tree tree;
  const TreeNode* root = NestedTree(tree);
  const struct {
    const char* what;
    void (*set)(ReportSettings&);
  } kCases[] = {
      {"tree", [](ReportSettings&) {}},
      {"tree in boxes, DOS",
       [](ReportSettings& s) {
         s.PseudoGraph = true;
         s.ResultCodePage = CodePage::kDos866;
       }},
      {"tree two levels deep, start hidden",
       [](ReportSettings& s) {
         s.MaxLevel = 2;
         s.HideStartDir = true;
       }},
      {"flat, every column, paths from the start folder",
       [](ReportSettings& s) {
         s.ResultType = ResultKind::kFlat;
         s.PathMode = PathForm::kFromStartDir;
       }},
      {"flat, files only",
       [](ReportSettings& s) {
         s.ResultType = ResultKind::kFlat;
         s.IncludeDirs = false;
       }},
      {"html, folders only, rows odd and even",
       [](ReportSettings& s) {
         s.ResultType = ResultKind::kHtml;
         s.IncludeFiles = false;
       }},
      {"html, files only, rows odd and even",
       [](ReportSettings& s) {
         s.ResultType = ResultKind::kHtml;
         s.IncludeDirs = false;
       }},
      {"html, every entry", [](ReportSettings& s) { s.ResultType = ResultKind::kHtml; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ReportSettings settings;
    settings.StartDir = "/work/";
    settings.FilePref = ">";
    settings.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize, ColumnKind::kLastWriteTime,
                            ColumnKind::kAttributes};
    settings.ColumnSeparated = {false, true, true, true};
    c.set(settings);
    const std::string serial = WalkBytes(settings, root, 1, "yyyy-mm-dd", {0, 1});
    EXPECT_GT(serial.size(), 200u);
    EXPECT_EQ(Readable(WalkBytes(settings, root, 4, "yyyy-mm-dd", {0, 1})), Readable(serial));
  }
}

// More top folders than are shared out among the threads (32 a thread), each larger than the
// longest run (512 lines) and holding a large folder of its own, so the shared folders' content
// is planned on the threads with large folders inside it, and put in its place in the walk with
// its lines numbered on from there (the HTML page's rows alternate by number).
TEST(ParallelWalkTest, SharedFoldersPlannedOnTheThreadsFitIntoTheWalk) {
  Tree tree;
  TreeNode* root = Folder(tree, "/wide/", {});
  TreeNode** top_link = &root->FirstChild;
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    TreeNode* inner = Folder(tree, "inner" + n, {});
    TreeNode** link = &inner->FirstChild;
    for (int f = 0; f < 520 + i % 2; ++f) {
      *link = File(tree, "f" + std::to_string(f));
      link = &(*link)->NextSibling;
    }
    if (i % 3 == 0) *link = Folder(tree, "deep", {File(tree, "z")});
    TreeNode* top = Folder(tree, "top" + n, {File(tree, "h" + n), inner});
    *top_link = top;
    top_link = &top->NextSibling;
  }
  for (const ResultKind kind : {ResultKind::kTree, ResultKind::kFlat, ResultKind::kHtml}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ReportSettings settings;
    settings.StartDir = "/wide/";
    settings.ResultType = kind;
    const std::string whole = WalkBytes(settings, root, 1, "yyyy-mm-dd", {UINT64_MAX, 1});
    for (const int threads : {1, 2}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(WalkBytes(settings, root, threads, "yyyy-mm-dd", {0, 1}), whole);
    }
  }
}

// A form that writes down the calls it gets, one line each.
class CallLog : public ReportForm {
 public:
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override {
    Note("enter", node, place, out);
  }
  void LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override {
    Note("leave", node, place, out);
  }

 private:
  static void Note(std::string_view what, const TreeNode& node, const EntryPlace& place,
                   ResultWriter& out) {
    out.Append(std::string(what) + " " + std::string(node.Name()) + " " +
               std::to_string(place.level) + " " + std::string(place.path) + "\n");
  }
};

std::string CallsOf(const ReportSettings& settings, const TreeNode* root, int threads) {
  const std::atomic<bool> stop(false);
  ResultWriter out = ResultWriter::InMemory();
  const FormMaker make_form = [](int64_t) { return std::make_unique<CallLog>(); };
  WalkTreeInParallel(root, settings, stop, make_form, out, threads, {0, 1});
  return out.TakeBuffer();
}

// Every listed folder is left after the last entry below it, on one thread and in runs alike;
// the leaving of a folder that is not listed, or is hidden, is not told.
TEST(ParallelWalkTest, ListedFoldersAreLeftAfterTheirLastEntry) {
  Tree tree;
  const TreeNode* small =
      Folder(tree, "/w/", {File(tree, "a"), Folder(tree, "d", {File(tree, "b")})});
  ReportSettings settings;
  settings.StartDir = "/w/";
  EXPECT_EQ(CallsOf(settings, small, 1),
            "enter /w/ 0 \nenter a 1 /w/\nenter d 1 /w/\nenter b 2 /w/d/\nleave d 1 /w/\n"
            "leave /w/ 0 \n");
  settings.MaxLevel = 1;
  EXPECT_EQ(CallsOf(settings, small, 1),
            "enter /w/ 0 \nenter a 1 /w/\nenter d 1 /w/\nleave d 1 /w/\nleave /w/ 0 \n");
  settings.MaxLevel = 255;
  settings.HideStartDir = true;
  settings.IncludeDirs = false;
  EXPECT_EQ(CallsOf(settings, small, 1), "enter a 1 /w/\nenter b 2 /w/d/\n");

  const TreeNode* nested = NestedTree(tree);
  ReportSettings every;
  every.StartDir = "/work/";
  const std::string serial = CallsOf(every, nested, 1);
  EXPECT_EQ(CallsOf(every, nested, 4), serial);
  EXPECT_NE(serial.find("leave Big 1 /work/\nenter Small 1"), std::string::npos);
}

// The stop's form (StoppingForm) asks for it as it formats a given entry. The runs are formatted a
// few ahead of the writing, so the stop ends the output a few runs before that entry's.
TEST(ParallelWalkTest, AStopDuringTheWalkEndsItAfterWholeRuns) {
  Tree tree;
  const TreeNode* root = NestedTree(tree);
  const DateTimeFormatter dates("yyyy-mm-dd", TestLocale());
  for (const ResultKind kind : {ResultKind::kTree, ResultKind::kFlat, ResultKind::kHtml}) {
    for (const int threads : {1, 4}) {
      SCOPED_TRACE(testing::Message()
                   << "form " << static_cast<int>(kind) << ", " << threads << " threads");
      ReportSettings settings;
      settings.StartDir = "/work/";
      settings.ResultType = kind;
      settings.ColumnKinds = {ColumnKind::kName};
      settings.ColumnSeparated = {false};
      std::atomic<bool> stop(false);
      const FormMaker make_form = [&](int64_t first_line) {
        return std::make_unique<StoppingForm>(MakeReportForm(settings, {dates, 0, {}, first_line}),
                                              "s2", stop);
      };
      const std::string full = WalkBytes(settings, root, 4, "yyyy-mm-dd", {0, 1});
      ResultWriter out = ResultWriter::InMemory();
      EXPECT_FALSE(WalkTreeInParallel(root, settings, stop, make_form, out, threads, {0, 1}));
      const std::string stopped = out.TakeBuffer();
      // Far more runs lie before the stop's entry than are formatted ahead.
      EXPECT_NE(stopped.find("top4"), std::string::npos);
      EXPECT_LT(stopped.size(), full.size());
      EXPECT_EQ(stopped, full.substr(0, stopped.size()));
      EXPECT_EQ(stopped.back(), '\n');
    }
  }
}

}  // namespace
}  // namespace kesh
