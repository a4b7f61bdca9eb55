// A build through the core alone: a request made by hand, real folders, the real result file; no
// form and no window model.
#include "report/build_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>

#include "report/report_texts.h"
#include "report_test_util.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using namespace test_support;

class BuildRequestTest : public ::testing::Test {
 protected:
  // Each test starts from this request and changes only what it is about. The result file lies
  // outside the scanned folder "Work/", and no mask is set, so skip.tmp is listed unless a test
  // narrows the files.
  void SetUp() override {
    MakeFile(dir_ / "Work/a.txt", 1536);
    MakeFile(dir_ / "Work/Sub/b.txt", 512);
    MakeFile(dir_ / "Work/Sub/skip.tmp", 7);
    request_.settings.ScanDir = request_.settings.StartDir = dir_ / "Work/";
    request_.result_file = dir_ / "report.txt";
    request_.locale = TestLocale();
  }

  // Opens and runs the build; the outcome, with the observer's phases in order.
  BuildOutcome Run(std::string* phases = nullptr) {
    // ASSERT macros need a void function, so a failed Open is recorded with EXPECT and left by an
    // explicit return before build is used. The stop flag stays false, so nothing cancels the run.
    BuildFailure failure;
    std::unique_ptr<Build> build = Build::Open(request_, failure);
    EXPECT_TRUE(build) << failure.text;
    if (!build) return BuildOutcome::kFailed;
    class PhaseRecorder : public BuildObserver {
     public:
      // The phase's number picks its letter, so this relies on BuildPhase having the values 0 to 2
      // in that order; a phase reported twice would show as a doubled letter.
      void OnPhase(BuildPhase phase) override { phases += "SWD"[static_cast<int>(phase)]; }
      std::string phases;
    } observer;
    const std::atomic<bool> stop(false);
    const BuildOutcome outcome = build->Run(stop, observer);
    if (phases) *phases = observer.phases;
    return outcome;
  }

  TempDir dir_;
  BuildRequest request_;
};

// The mask drops skip.tmp from the list and from the sums: 1536 + 512 bytes make 2.0 for the whole
// folder, and Sub counts only the 512 of b.txt, 0.5.
TEST_F(BuildRequestTest, WritesTheFlatListOfTheRequestedOptions) {
  ReportSettings& s = request_.settings;
  s.ResultType = ResultKind::kFlat;
  s.FileMask = "*.txt";
  s.MaskList = {"*.txt"};
  s.SizeUnit = SizeScale::kKilobytes;
  s.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize};
  s.ColumnSeparated = {false, true};
  std::string phases;
  EXPECT_EQ(Run(&phases), BuildOutcome::kCompleted);
  EXPECT_EQ(phases, "SWD");
  const std::string work = dir_ / "Work/";
  EXPECT_EQ(ReadFile(request_.result_file),
            Lines({work + ";2.0", work + "a.txt;1.5", work + "Sub;0.5", work + "Sub/b.txt;0.5"}));
}

// Here the result file lies inside the scanned folder, and the tree must not show it. FilePref
// stands before file names only, so Sub has no ">". Sub is the last entry of its level, so the
// lines below it are indented by blanks instead of a bar.
TEST_F(BuildRequestTest, LeavesTheResultFileOutOfItsOwnReport) {
  request_.result_file = dir_ / "Work/Arborix.txt";
  request_.settings.FilePref = ">";
  EXPECT_EQ(Run(), BuildOutcome::kCompleted);
  EXPECT_EQ(ReadFile(request_.result_file), Lines({dir_ / "Work/", "|--->a.txt", "`---Sub",
                                                   "    |--->b.txt", "    `--->skip.tmp"}));
}

TEST_F(BuildRequestTest, FailuresToStartNameTheirCause) {
  BuildFailure failure;
  request_.settings.FileMask = "[a";
  request_.settings.MaskList = {"[a"};
  EXPECT_FALSE(Build::Open(request_, failure));
  EXPECT_EQ(failure.text, "'[a' is an invalid mask at (3)");

  request_.settings.FileMask = "*.*";
  request_.result_file = dir_ / "missing/report.txt";
  EXPECT_FALSE(Build::Open(request_, failure));
  EXPECT_EQ(failure.text, texts::kCannotOpenResult);
  EXPECT_EQ(failure.reason, "No such file or directory");

  // The result path leads to an existing folder again, so the style sheet is what cannot be
  // opened.
  request_.result_file = dir_ / "report.html";
  request_.settings.ResultType = ResultKind::kHtml;
  request_.styles_file = dir_ / "missing.css";
  EXPECT_FALSE(Build::Open(request_, failure));
  EXPECT_EQ(failure.text, texts::kCannotOpenStyles);
}

// The tree comes from a callback, which here throws in place of a scan. WriteReport must turn
// bad_alloc into a failed result instead of letting it escape. The lambda names its return type
// because a body that only throws would be deduced as void.
TEST(WriteReportTest, RunningOutOfMemoryIsSaidInWords) {
  const DateTimeFormatter dates("", TestLocale());
  ResultWriter out = ResultWriter::InMemory();
  BuildObserver quiet;
  const std::atomic<bool> stop(false);
  const ReportResult result = WriteReport(
      ReportSettings{}, {dates, 0, -1}, out, []() -> const TreeNode* { throw std::bad_alloc(); },
      stop, quiet);
  EXPECT_EQ(result.outcome, BuildOutcome::kFailed);
  EXPECT_EQ(result.failure_reason, texts::kOutOfMemory);
}

}  // namespace
}  // namespace kesh
