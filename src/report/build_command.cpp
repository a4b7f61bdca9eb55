#include "report/build_command.h"

#include <cerrno>
#include <ctime>

#include "platform/console.h"
#include "platform/date_time_format.h"
#include "platform/errno_text.h"
#include "platform/file_identity.h"
#include "platform/file_system_latency.h"
#include "platform/file_time.h"
#include "platform/result_file_open.h"
#include "platform/worker_count.h"
#include "report/report_form.h"
#include "report/report_texts.h"
#include "report/result_writer.h"
#include "tree/scanner.h"

namespace kesh {

namespace {

constexpr int kStandardOutput = 1;

// Every mask is compiled before anything is opened, so an invalid one is reported while the
// result file still holds its old content.
bool CompileMasks(const ReportSettings& settings, NameFilter& names, BuildFailure& failure) {
  try {
    names = NameFilter(settings);
  } catch (const MaskError& error) {
    failure = {error.what(), ""};
    return false;
  }
  return true;
}

}  // namespace

Build::~Build() = default;

std::unique_ptr<Build> Build::Open(BuildRequest request, BuildFailure& failure) {
  std::unique_ptr<Build> build(new Build());
  build->request_ = std::move(request);
  const BuildRequest& r = build->request_;
  if (!CompileMasks(r.settings, build->names_, failure)) return nullptr;
  if (r.result_to_stdout && IsTerminal(kStandardOutput))
    build->request_.settings.ResultCodePage = CodePage::kUtf8;

  if (!r.result_to_stdout) {
    // Emptying the result file would wipe the style sheet the page is to copy in.
    if (r.settings.ResultType == ResultKind::kHtml && NameOneFile(r.result_file, r.styles_file)) {
      failure = {texts::kCannotOpenResult, "файл-результат совпадает с CSS-файлом"};
      return nullptr;
    }
    std::string reason;
    build->result_fd_.Reset(OpenResultFile(r.result_file, reason));
    if (!build->result_fd_) {
      failure = {texts::kCannotOpenResult, reason};
      return nullptr;
    }
  }
  const int result_fd = r.result_to_stdout ? kStandardOutput : build->result_fd_.get();
  build->exclude_result_ = FileIdentityOf(result_fd, build->result_identity_);

  if (FormTraitsOf(r.settings.ResultType).needs_style_sheet) {
    build->styles_fd_.Reset(OpenFileForReading(r.styles_file));
    if (!build->styles_fd_) {
      failure = {texts::kCannotOpenStyles, ErrnoText(errno)};
      return nullptr;  // the result file is closed as it was
    }
  }
  build->utc_offset_ = UtcOffsetAt(std::time(nullptr));
  return build;
}

BuildOutcome Build::Run(const std::atomic<bool>& stop, BuildObserver& observer) {
  const ReportSettings& settings = request_.settings;
  ResultWriter out = request_.result_to_stdout ? ResultWriter::Borrowing(kStandardOutput)
                                               : ResultWriter(std::move(result_fd_));
  const DateTimeFormatter dates(settings.DateTimeFormat, request_.locale);
  // By default the scan's threads fit the start folder's file system, and the writing, which
  // waits on nothing, takes one a core.
  const bool chosen = request_.scan_threads > 0;
  const int threads = chosen ? request_.scan_threads
                             : DefaultWorkerCount(IsOnLatencyBoundFileSystem(settings.ScanDir));
  const int writers = chosen ? request_.scan_threads : DefaultWorkerCount(false);
  Tree tree(threads);
  // The whole tree, or (stream given) the tree handed over as it is scanned.
  const auto scan = [&](FolderStream* stream) -> const TreeNode* {
    Scanner scanner(settings, names_, stop, &observer, threads);
    if (exclude_result_) scanner.ExcludeFile(result_identity_);
    return scanner.ScanFromRoot(tree, stream);
  };
  ReportResult result = WriteReport(
      settings, {dates, utc_offset_, styles_fd_.get(), std::time(nullptr)}, out,
      [&] { return scan(nullptr); }, stop, observer, writers,
      [&](FolderStream& stream) { scan(&stream); });
  styles_fd_.Reset(-1);
  failure_reason_ = std::move(result.failure_reason);
  return result.outcome;
}

}  // namespace kesh
