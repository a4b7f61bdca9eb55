// A report written while the scan goes on writes the bytes the finished tree gives, on one thread
// and on eight, whatever the threads' timing; a stop ends it after whole lines of the full report,
// and a refused write ends the scan too. Real folders throughout.
#include <fcntl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/date_time_format.h"
#include "platform/unique_fd.h"
#include "report/result_writer.h"
#include "report/stream_walk.h"
#include "report/write_report.h"
#include "support/temp_tree.h"
#include "support/test_locale.h"
#include "tree/name_filter.h"
#include "tree/scanner.h"

namespace kesh {
namespace {

using namespace test_support;

struct Options {
  const char* what;
  ResultKind result = ResultKind::kTree;
  SortOrder order = SortOrder::kName;
  bool reverse = false;
  bool skip_empty = false;
  bool hide_start = false;
  bool sizes = false;  // the size column, besides the name and the times
  const char* mask = "*.*";
  int32_t max_level = 255;
  bool catalog = false;
};

// Each streams; together they take every way a line waits: its place, a folder's total, a later
// sibling that may be dropped, a folder dropped at the top of a list, the deepest level listed.
constexpr Options kStreamed[] = {
    {"tree by name", ResultKind::kTree},
    {"tree in reading order mirrored, pruned to *.txt", ResultKind::kTree, SortOrder::kNone, true,
     true, false, false, "*.txt"},
    {"tree reversed by name, pruned, three levels", ResultKind::kTree, SortOrder::kName, true, true,
     false, false, "*.*", 3},
    {"flat with totals, start hidden, pruned to f1*", ResultKind::kFlat, SortOrder::kName, false,
     true, true, true, "f1*"},
    {"flat in reading order, no totals", ResultKind::kFlat, SortOrder::kReadOrder},
    {"page with totals, start hidden", ResultKind::kHtml, SortOrder::kName, false, false, true,
     true},
    {"catalogue pruned to *.bin, start hidden, two levels", ResultKind::kHtml, SortOrder::kName,
     false, true, true, true, "*.bin", 2, true},
};

ReportSettings SettingsOf(const Options& options, const std::string& start) {
  ReportSettings s;
  s.ScanDir = s.StartDir = start;
  s.ResultType = options.result;
  s.SortMode = options.order;
  s.ReverseSort = options.reverse;
  s.SkipEmptyDirs = options.skip_empty;
  s.HideStartDir = options.hide_start;
  s.FileMask = options.mask;
  s.MaskList = {options.mask};
  s.MaxLevel = options.max_level;
  s.HtmlCatalog = options.catalog;
  s.PseudoGraph = true;
  s.ColumnKinds = {ColumnKind::kName, options.sizes ? ColumnKind::kSize : ColumnKind::kNone,
                   ColumnKind::kLastWriteTime};
  s.ColumnSeparated = {false, true, true};
  s.DateTimeFormat = "yyyy-mm-dd hh:nn:ss";
  return s;
}

// Stops the build once it has entered so many folders.
class StopAfter : public BuildObserver {
 public:
  StopAfter(std::atomic<bool>& stop, uint64_t folders) : stop_(stop), folders_(folders) {}
  void OnFolder(std::string_view, uint64_t, uint64_t folders) override {
    if (folders >= folders_) stop_.store(true);
  }

 private:
  std::atomic<bool>& stop_;
  uint64_t folders_;
};

class StreamWalkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    const TempDir& dir = *folder_;
    // A wide folder first in the walk, whose facts are read in pieces.
    for (int i = 0; i < 5000; ++i)
      MakeFile(dir / ("A/wide/f" + std::to_string(i) + (i % 3 ? ".txt" : ".bin")), i % 89);
    // Folders that only masks, or nothing at all, fill: some dropped at the top of a list, some
    // last, some between, at several depths.
    for (int i = 0; i < 400; ++i) {
      const std::string sub = dir / ("A/many/s" + std::to_string(i % 13) + "/t" +
                                     std::to_string(i) + "/u" + std::to_string(i % 3));
      MakeFolder(sub);
      if (i % 7 == 0) MakeFile(sub + "/x.txt", i);
      if (i % 11 == 0) MakeFile(sub + "/f1.bin", i);
    }
    // A deep chain with a file at every level and an empty sibling on the way.
    std::string deep = dir / "B/deep";
    for (int level = 0; level < 30; ++level) {
      MakeFile(deep + "/f1 " + std::to_string(level) + ".txt", level);
      MakeFolder(deep + "/e" + std::to_string(level));
      deep += "/d" + std::to_string(level % 4);
    }
    MakeFolder(dir / "C/empty/below");
    MakeFile(dir / "top.bin", 7);
    styles_ = new TempDir;
    MakeFile(*styles_ / "page.css", 100);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    delete styles_;
    styles_ = nullptr;
  }

  // The report into out: streamed (while the scan goes on) or from the finished tree.
  static ReportResult Report(const ReportSettings& settings, int threads, bool streamed,
                             ResultWriter& out, const std::atomic<bool>& stop,
                             BuildObserver& observer) {
    const NameFilter names(settings);
    const DateTimeFormatter dates(settings.DateTimeFormat, TestLocale());
    Tree tree(threads);
    const auto scan = [&](FolderStream* stream) {
      return Scanner(settings, names, stop, &observer, threads).ScanFromRoot(tree, stream);
    };
    TreeStreamer stream_tree;
    if (streamed) stream_tree = [&](FolderStream& stream) { scan(&stream); };
    const UniqueFd styles(::open((*styles_ / "page.css").c_str(), O_RDONLY | O_CLOEXEC));
    return WriteReport(
        settings, {dates, 0, styles.get(), kStamp}, out, [&] { return scan(nullptr); }, stop,
        observer, threads, stream_tree);
  }

  static std::string Text(const ReportSettings& settings, int threads, bool streamed) {
    ResultWriter out = ResultWriter::InMemory();
    const std::atomic<bool> stop(false);
    BuildObserver observer;
    EXPECT_EQ(Report(settings, threads, streamed, out, stop, observer).outcome,
              BuildOutcome::kCompleted);
    return out.TakeBuffer();
  }

  static TempDir* folder_;
  static TempDir* styles_;
};

TempDir* StreamWalkTest::folder_ = nullptr;
TempDir* StreamWalkTest::styles_ = nullptr;

TEST_F(StreamWalkTest, WritesTheBytesOfTheFinishedTreeOnOneThreadAndOnEight) {
  for (const Options& options : kStreamed) {
    SCOPED_TRACE(options.what);
    const ReportSettings settings = SettingsOf(options, *folder_ / "");
    ASSERT_TRUE(ReportStreams(settings));
    const std::string finished = Text(settings, 1, false);
    EXPECT_GT(finished.size(), 2000u);
    EXPECT_TRUE(Text(settings, 1, true) == finished) << "one thread";
    // Several rounds: the threads' timing differs from one to the next.
    for (int round = 0; round < 3; ++round)
      EXPECT_TRUE(Text(settings, 8, true) == finished) << "eight threads, round " << round;
  }
}

TEST(ReportStreamsTest, WhereALineWaitsForTheWholeTreeTheReportDoesNot) {
  const struct {
    const char* what;
    Options options;
    bool links_once;
    bool streams;
  } cases[] = {
      {"tree by name", {"", ResultKind::kTree}, false, true},
      {"tree by size", {"", ResultKind::kTree, SortOrder::kSize}, false, false},
      {"tree by modification time",
       {"", ResultKind::kTree, SortOrder::kLastWriteTime},
       false,
       false},
      {"tree counting links once", {"", ResultKind::kTree}, true, true},
      {"flat with the start folder's total",
       {"", ResultKind::kFlat, SortOrder::kName, false, false, false, true},
       false,
       false},
      {"flat with totals, start hidden",
       {"", ResultKind::kFlat, SortOrder::kName, false, false, true, true},
       false,
       true},
      {"flat with totals counted again, start hidden",
       {"", ResultKind::kFlat, SortOrder::kName, false, false, true, true},
       true,
       false},
      {"flat without totals", {"", ResultKind::kFlat}, false, true},
      {"json", {"", ResultKind::kJson}, false, false},
      {"ncdu export", {"", ResultKind::kNcdu}, false, false},
  };
  for (const auto& c : cases) {
    ReportSettings settings = SettingsOf(c.options, "/w/");
    settings.LinksOnce = c.links_once;
    EXPECT_EQ(ReportStreams(settings), c.streams) << c.what;
  }
}

TEST_F(StreamWalkTest, AStopEndsTheReportAfterWholeLinesOfTheFullOne) {
  for (const Options& options : {kStreamed[0], kStreamed[3]}) {
    SCOPED_TRACE(options.what);
    const ReportSettings settings = SettingsOf(options, *folder_ / "");
    const std::string full = Text(settings, 8, false);
    for (const int threads : {1, 8}) {
      for (const uint64_t folders : {1u, 40u, 300u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, stop at folder " +
                     std::to_string(folders));
        std::atomic<bool> stop(false);
        StopAfter observer(stop, folders);
        ResultWriter out = ResultWriter::InMemory();
        EXPECT_EQ(Report(settings, threads, true, out, stop, observer).outcome,
                  BuildOutcome::kStopped);
        const std::string part = out.TakeBuffer();
        EXPECT_LT(part.size(), full.size());
        EXPECT_TRUE(full.starts_with(part)) << "not a beginning of the full report";
        EXPECT_TRUE(part.empty() || part.ends_with("\r\n")) << "a line cut";
      }
    }
  }
}

TEST_F(StreamWalkTest, ARefusedWriteEndsTheScanAndIsReported) {
  const ReportSettings settings = SettingsOf(kStreamed[0], *folder_ / "");
  ResultWriter out(UniqueFd(::open("/dev/full", O_WRONLY | O_CLOEXEC)));
  const std::atomic<bool> stop(false);
  BuildObserver observer;
  const ReportResult result = Report(settings, 8, true, out, stop, observer);
  EXPECT_EQ(result.outcome, BuildOutcome::kWriteFailed);
  EXPECT_FALSE(result.failure_reason.empty());
}

}  // namespace
}  // namespace kesh
