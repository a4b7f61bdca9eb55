#include "report/build_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/result_file_open.h"
#include "report/report_form.h"
#include "report/report_texts.h"
#include "report/result_writer.h"
#include "tree/scanner.h"

namespace kesh {

namespace {

std::string ErrnoText(int error) { return error ? std::strerror(error) : std::string(); }

// Every mask is compiled before anything is opened, so an invalid one is reported while the
// result file still holds its old content.
bool CompileMasks(const ReportSettings& settings, std::vector<WildcardMask>& masks,
                  BuildFailure& failure) {
  masks.clear();
  if (settings.FileMask == "*.*") return true;
  try {
    for (const std::string& mask : settings.MaskList) masks.emplace_back(mask);
  } catch (const MaskError& error) {
    failure = {error.what(), ""};
    return false;
  }
  return true;
}

// Opens a text file for reading; a folder opens as a descriptor but is no text file, so it fails
// here (EISDIR) rather than at the first read. Opening never waits for the writer of a FIFO.
UniqueFd OpenForReading(const std::string& name) {
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (fd && ::fstat(fd.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
    fd.Reset(-1);
    errno = EISDIR;
  } else if (fd && !MakeBlocking(fd.get())) {
    const int error = errno;
    fd.Reset(-1);
    errno = error;
  }
  return fd;
}

}  // namespace

Build::~Build() = default;

std::unique_ptr<Build> Build::Open(BuildRequest request, BuildFailure& failure) {
  std::unique_ptr<Build> build(new Build());
  build->request_ = std::move(request);
  const BuildRequest& r = build->request_;
  if (!CompileMasks(r.settings, build->masks_, failure)) return nullptr;

  if (!r.result_to_stdout) {
    std::string reason;
    build->result_fd_.Reset(OpenResultFile(r.result_file, reason));
    if (!build->result_fd_) {
      failure = {texts::kCannotOpenResult, reason};
      return nullptr;
    }
  }
  const int result_fd = r.result_to_stdout ? STDOUT_FILENO : build->result_fd_.get();
  struct stat result_stat {};
  if (::fstat(result_fd, &result_stat) == 0 && S_ISREG(result_stat.st_mode)) {
    build->exclude_result_ = true;
    build->result_device_ = result_stat.st_dev;
    build->result_inode_ = result_stat.st_ino;
  }

  if (r.settings.ResultType == ResultKind::kHtml) {
    build->styles_fd_ = OpenForReading(r.styles_file);
    if (!build->styles_fd_) {
      failure = {texts::kCannotOpenStyles, ErrnoText(errno)};
      return nullptr;  // the result file is closed, empty
    }
  }
  build->utc_offset_ = UtcOffsetAt(std::time(nullptr));
  return build;
}

BuildOutcome Build::Run(const std::atomic<bool>& stop, BuildObserver& observer) {
  const ReportSettings& settings = request_.settings;
  ResultWriter out = request_.result_to_stdout ? ResultWriter::Borrowing(STDOUT_FILENO)
                                               : ResultWriter(std::move(result_fd_));
  const DateTimeFormatter dates(settings.DateTimeFormat, request_.locale);
  Tree tree(request_.scan_threads);
  const auto scan = [&]() -> const TreeNode* {
    Scanner scanner(settings, masks_, stop, &observer, request_.scan_threads);
    if (exclude_result_) scanner.ExcludeFile(result_device_, result_inode_);
    TreeNode* root = scanner.CreateRootNode(tree);
    scanner.Scan(tree, root);
    return root;
  };
  ReportResult result = WriteReport(settings, {dates, utc_offset_, styles_fd_.get()}, out, scan,
                                    stop, observer, request_.scan_threads);
  styles_fd_.Reset(-1);
  failure_reason_ = std::move(result.failure_reason);
  return result.outcome;
}

}  // namespace kesh
