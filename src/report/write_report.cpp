#include "report/write_report.h"

#include <cstring>

#include "report/report_walk.h"

namespace kesh {

namespace {

std::string ErrnoText(int error) { return error ? std::strerror(error) : std::string(); }

// The first failure is kept; a stop does not hide one.
void Fail(ReportResult& result, BuildOutcome kind, std::string reason) {
  if (result.outcome == BuildOutcome::kWriteFailed || result.outcome == BuildOutcome::kFailed)
    return;
  result.outcome = kind;
  result.failure_reason = std::move(reason);
}

}  // namespace

ReportResult WriteReport(ReportForm& form, const ReportSettings& settings, ResultWriter& out,
                         const TreeMaker& make_tree, const std::atomic<bool>& stop,
                         BuildObserver& observer) {
  ReportResult result;
  try {
    const int read_error = form.WriteHead(out);
    if (read_error != 0) Fail(result, BuildOutcome::kWriteFailed, ErrnoText(read_error));
    form.WriteHeader(out);
    out.Flush();

    observer.OnPhase(BuildPhase::kScanning);
    const TreeNode* root = make_tree();

    // A stop asked for while the entries are written comes too late to change the report.
    const std::atomic<bool> stopped(stop.load());
    if (stopped) Fail(result, BuildOutcome::kStopped, {});
    observer.OnPhase(BuildPhase::kWriting);
    WalkTree(root, settings, stopped, form, out);
  } catch (const WriteError& error) {
    Fail(result, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  } catch (const std::exception& error) {
    Fail(result, BuildOutcome::kFailed, error.what());
  }
  try {
    form.WriteTail(out);
    out.Close();
  } catch (const WriteError& error) {
    Fail(result, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  }
  observer.OnPhase(BuildPhase::kDone);
  return result;
}

}  // namespace kesh
