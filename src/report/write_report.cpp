#include "report/write_report.h"

#include <cstring>
#include <new>

#include "platform/errno_text.h"
#include "platform/thread_group.h"
#include "report/parallel_walk.h"
#include "report/report_texts.h"
#include "report/stream_walk.h"
#include "report/style_sheet.h"
#include "report/tree_walk.h"

namespace kesh {

namespace {

// The first failure is kept; a stop does not hide one.
void Fail(ReportResult& result, BuildOutcome kind, std::string reason) {
  if (result.outcome == BuildOutcome::kWriteFailed || result.outcome == BuildOutcome::kFailed)
    return;
  result.outcome = kind;
  result.failure_reason = std::move(reason);
}

// The streamed report's entries, written on this thread while stream_tree scans on another.
// Returns false when a stop came first.
bool WriteWhileScanning(const ReportSettings& settings, const TreeStreamer& stream_tree,
                        const std::atomic<bool>& stop, BuildObserver& observer,
                        const FormMaker& make_form, ResultWriter& out, int threads) {
  FolderStream stream(settings);
  const auto scan = [&](int) {
    stream_tree(stream);
    observer.OnPhase(BuildPhase::kWriting);
  };
  ThreadGroup scanner;
  if (scanner.Start(1, scan) == 0) {
    stream.HoldNothingBack();
    scan(0);
  }
  bool whole;
  try {
    whole = WalkStream(stream, settings, stop, make_form, out, threads);
  } catch (...) {
    stream.Abandon();
    try {
      scanner.Join();
    } catch (...) {  // the writer's failure came first
    }
    throw;
  }
  // A stop ends the walk first: the workers that wait for room go on to their end.
  stream.Abandon();
  scanner.Join();
  return whole;
}

// The entries of the tree made whole before the first is written.
void WriteFinishedTree(const ReportSettings& settings, const TreeNode* root,
                       const std::atomic<bool>& stop, BuildObserver& observer, ReportForm& form,
                       const FormMaker& make_form, ResultWriter& out, int threads,
                       ReportResult& result) {
  observer.OnPhase(BuildPhase::kWriting);
  if (FormTraitsOf(settings.ResultType).nested) {
    // A nested form's entries depend on every entry before them: the form of the head and the
    // tail writes them all, on this thread; a stop ends the lists begun, closing each.
    if (stop) {
      Fail(result, BuildOutcome::kStopped, {});
    } else if (root != nullptr) {
      TreeWalk walk(settings, form, out);
      walk.StopWhen(stop);
      walk.WriteStartFolder(*root);
      if (walk.Stopped()) Fail(result, BuildOutcome::kStopped, {});
    }
  } else if (!WalkTreeInParallel(root, settings, stop, make_form, out, threads)) {
    Fail(result, BuildOutcome::kStopped, {});
  }
}

}  // namespace

ReportResult WriteReport(const ReportSettings& settings, const ReportInputs& inputs,
                         ResultWriter& out, const TreeMaker& make_tree,
                         const std::atomic<bool>& stop, BuildObserver& observer, int threads,
                         const TreeStreamer& stream_tree) {
  ReportResult result;
  std::string style_sheet;
  if (FormTraitsOf(settings.ResultType).needs_style_sheet) {
    const int read_error = ReadStyleSheet(inputs.styles_fd, style_sheet);
    if (read_error != 0) Fail(result, BuildOutcome::kWriteFailed, ErrnoText(read_error));
  }
  const FormInputs form_inputs{.dates = inputs.dates,
                               .utc_offset_seconds = inputs.utc_offset_seconds,
                               .style_sheet = style_sheet,
                               .started_at = inputs.started_at};
  const std::unique_ptr<ReportForm> form = MakeReportForm(settings, form_inputs);
  const FormMaker make_form = [&](int64_t first_line) {
    FormInputs part = form_inputs;
    part.first_line = first_line;
    return MakeReportForm(settings, part);
  };
  try {
    form->WriteHead(out);
    form->WriteHeader(out);
    out.Flush();

    observer.OnPhase(BuildPhase::kScanning);
    if (stream_tree && ReportStreams(settings)) {
      if (!WriteWhileScanning(settings, stream_tree, stop, observer, make_form, out, threads))
        Fail(result, BuildOutcome::kStopped, {});
    } else {
      WriteFinishedTree(settings, make_tree(), stop, observer, *form, make_form, out, threads,
                        result);
    }
  } catch (const WriteError& error) {
    Fail(result, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  } catch (const std::bad_alloc&) {
    Fail(result, BuildOutcome::kFailed, texts::kOutOfMemory);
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
