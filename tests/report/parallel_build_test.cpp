// The same builds on one thread and on a pool write the same bytes: each tree is built once on
// real folders and reported in every form, order and filter below, first on one thread, then on
// eight.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "report/build_command.h"
#include "report_test_util.h"
#include "support/permission_override.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using namespace test_support;

// The options of one report, over the defaults of a flat list with every column.
struct Options {
  const char* what;
  ResultKind result = ResultKind::kFlat;
  SortOrder order = SortOrder::kName;
  bool reverse = false;
  bool skip_empty = false;
  const char* mask = "*.*";
};

constexpr Options kOptions[] = {
    {"tree by name", ResultKind::kTree},
    {"tree by size reversed", ResultKind::kTree, SortOrder::kSize, true},
    {"tree pruned to *.txt", ResultKind::kTree, SortOrder::kName, false, true, "*.txt"},
    {"flat in reading order", ResultKind::kFlat, SortOrder::kReadOrder, true},
    {"flat with no order chosen, mirrored", ResultKind::kFlat, SortOrder::kNone, true},
    {"flat by creation time", ResultKind::kFlat, SortOrder::kCreationTime},
    {"flat by modification reversed, pruned", ResultKind::kFlat, SortOrder::kLastWriteTime, true,
     true},
    {"flat of two masks", ResultKind::kFlat, SortOrder::kSize, false, false, "*.txt;f1*"},
    {"html by name", ResultKind::kHtml},
};

// Collects the folders named unreadable, from whichever thread tells.
class UnreadableSet : public BuildObserver {
 public:
  void OnUnreadable(std::string_view path, int error) override {
    const std::lock_guard lock(mutex_);
    named.emplace(std::string(path) + " " + std::to_string(error));
  }
  std::set<std::string> named;

 private:
  std::mutex mutex_;
};

class ParallelBuildTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    const TempDir& dir = *folder_;
    // A wide folder, whose facts are read in pieces, with sizes and times that repeat.
    for (int i = 0; i < 6000; ++i)
      MakeFile(dir / ("Work/wide/f" + std::to_string(i) + (i % 3 ? ".txt" : ".bin")), i % 97,
               kStamp + i % 13);
    // A deep chain with a file at every level, and siblings to place at each.
    std::string deep = dir / "Work/deep";
    for (int level = 0; level < 40; ++level) {
      MakeFile(deep + "/Файл " + std::to_string(level) + ".txt", level);
      MakeFolder(deep + "/empty" + std::to_string(level));
      deep += "/d" + std::to_string(level % 5);
    }
    // Many folders, most of them empty or holding only what the masks refuse.
    for (int i = 0; i < 300; ++i) {
      const std::string sub =
          dir / ("Work/many/s" + std::to_string(i % 17) + "/t" + std::to_string(i));
      MakeFolder(sub);
      if (i % 7 == 0) MakeFile(sub + "/x.txt", i);
      if (i % 5 == 0) MakeFile(sub + "/.hidden.bin", i);
    }
    MakeFile(dir / "Work/locked/inside.txt", 1);
    MakeFile(dir / "Work/names only/sub/x.txt", 1);
    MakeFile(dir / "Work/names only/n.txt", 1);
    ::chmod((dir / "Work/locked").c_str(), 0);
    ::chmod((dir / "Work/names only").c_str(), 0444);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // The report's bytes, built with the options on threads threads into a file inside the tree.
  std::string Build(const Options& options, int threads, UnreadableSet& observer,
                    bool stop = false) {
    BuildRequest request;
    ReportSettings& s = request.settings;
    s.ScanDir = s.StartDir = *folder_ / "Work/";
    s.ResultType = options.result;
    s.SortMode = options.order;
    s.ReverseSort = options.reverse;
    s.SkipEmptyDirs = options.skip_empty;
    s.FileMask = options.mask;
    s.MaskList = SplitMasks(options.mask);
    s.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize, ColumnKind::kCreationTime,
                     ColumnKind::kLastWriteTime, ColumnKind::kAttributes};
    s.ColumnSeparated = {false, true, true, true, true};
    s.DateTimeFormat = "yyyy-mm-dd hh:nn:ss.zzz";
    request.result_file = *folder_ / "Work/report.txt";
    request.styles_file = *folder_ / "Work/many/s0/t0/x.txt";
    request.locale = TestLocale();
    request.scan_threads = threads;
    BuildFailure failure;
    std::unique_ptr<kesh::Build> build = Build::Open(std::move(request), failure);
    EXPECT_TRUE(build) << failure.text;
    if (!build) return {};
    const std::atomic<bool> stop_flag(stop);
    build->Run(stop_flag, observer);
    return ReadFile(*folder_ / "Work/report.txt");
  }

  static std::vector<std::string> SplitMasks(std::string_view text) {
    std::vector<std::string> pieces;
    for (size_t semicolon; (semicolon = text.find(';')) != text.npos;
         text.remove_prefix(semicolon + 1))
      pieces.emplace_back(text.substr(0, semicolon));
    if (!text.empty()) pieces.emplace_back(text);
    return pieces;
  }

  static TempDir* folder_;
};

TempDir* ParallelBuildTest::folder_ = nullptr;

TEST_F(ParallelBuildTest, OneThreadAndEightWriteTheSameReport) {
  std::optional<WithoutPermissionOverride> guard;
  const bool locked_out = ::geteuid() != 0 || guard.emplace().active();
  for (const Options& options : kOptions) {
    SCOPED_TRACE(options.what);
    UnreadableSet serial_unreadable, parallel_unreadable;
    const std::string serial = Build(options, 1, serial_unreadable);
    const std::string parallel = Build(options, 8, parallel_unreadable);
    EXPECT_GT(serial.size(), 1000u);
    EXPECT_TRUE(serial == parallel) << "the reports differ";
    EXPECT_EQ(serial_unreadable.named, parallel_unreadable.named);
    if (locked_out) {
      EXPECT_EQ(serial_unreadable.named.size(), 2u);
    }
  }
}

TEST_F(ParallelBuildTest, AStopBeforeTheScanWritesTheSameFrame) {
  UnreadableSet ignored;
  const Options page{"html", ResultKind::kHtml};
  EXPECT_EQ(Build(page, 1, ignored, true), Build(page, 8, ignored, true));
}

}  // namespace
}  // namespace kesh
