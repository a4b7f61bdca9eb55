#include "report/write_report.h"

#include <cstring>

#include "report/parallel_walk.h"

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

ReportResult WriteReport(const ReportSettings& settings, const FormInputs& inputs,
                         ResultWriter& out, const TreeMaker& make_tree,
                         const std::atomic<bool>& stop, BuildObserver& observer, int threads) {
  ReportResult result;
  const std::unique_ptr<ReportForm> form = MakeReportForm(settings, inputs);
  const FormMaker make_form = [&](int64_t first_line) {
    FormInputs part = inputs;
    part.first_line = first_line;
    return MakeReportForm(settings, part);
  };
  try {
    const int read_error = form->WriteHead(out);
    if (read_error != 0) Fail(result, BuildOutcome::kWriteFailed, ErrnoText(read_error));
    form->WriteHeader(out);
    out.Flush();

    observer.OnPhase(BuildPhase::kScanning);
    const TreeNode* root = make_tree();

    observer.OnPhase(BuildPhase::kWriting);
    if (!WalkTreeInParallel(root, settings, stop, make_form, out, threads))
      Fail(result, BuildOutcome::kStopped, {});
  } catch (const WriteError& error) {
    Fail(result, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  } catch (const std::exception& error) {
    Fail(result, BuildOutcome::kFailed, error.what());
  }
  try {
    form->WriteTail(out);
    out.Close();
  } catch (const WriteError& error) {
    Fail(result, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  }
  observer.OnPhase(BuildPhase::kDone);
  return result;
}

}  // namespace kesh
