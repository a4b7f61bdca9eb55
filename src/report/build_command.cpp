#include "report/build_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/paths.h"
#include "platform/result_file_open.h"
#include "platform/unicode_case.h"
#include "report/build_texts.h"
#include "report/entry_writer.h"
#include "report/html_frame.h"
#include "report/report_state.h"
#include "report/report_walk.h"
#include "report/result_writer.h"
#include "tree/derive_settings.h"

namespace kesh {

namespace {

std::string ErrnoText(int error) { return error ? std::strerror(error) : std::string(); }

bool HasHtmlExtension(std::string_view name) {
  return UpperCase(ExtractFileExt(name)).find("HTM") != std::string::npos;
}

// Every mask is compiled before anything is opened, so an invalid one is reported while the
// result file still holds its old content.
bool CompileMasks(const ReportSettings& settings, std::vector<WildcardMask>& masks,
                  form::MessageHost& host) {
  masks.clear();
  if (settings.FileMask == "*.*") return true;
  try {
    for (const std::string& mask : settings.MaskList) masks.emplace_back(mask);
  } catch (const MaskError& error) {
    host.ShowError(error.what(), "");
    return false;
  }
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Opens a text file for reading; a folder opens as a descriptor but is no text file, so it fails
// here (EISDIR) rather than at the first read.
int OpenForReading(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    CloseFd(fd);
    errno = EISDIR;
  }
  return fd;
}

}  // namespace

Build::~Build() {
  if (owns_result_fd_) CloseFd(result_fd_);
  CloseFd(styles_fd_);
}

std::unique_ptr<Build> Build::Prepare(form::FormMain& form, const BuildEnvironment& env,
                                      form::MessageHost& host) {
  std::unique_ptr<Build> build(new Build());
  ReportSettings& s = build->settings_;
  s.MaxLevel = DeriveMaxLevel(form);
  if (form.EditStartDir.text.empty()) {
    host.ShowError(texts::kNoStartDir, "");
    return nullptr;
  }
  DeriveSettings(form, s);

  if (s.IsHtml() && !env.result_to_stdout && !HasHtmlExtension(form.EditResultFile.text) &&
      host.AskConfirmation(texts::kAskHtmlExtension)) {
    form.EditResultFile.SetText(ChangeFileExt(form.EditResultFile.text, ".htm"));
  }
  if (!CompileMasks(s, build->masks_, host)) return nullptr;

  if (env.result_to_stdout) {
    build->result_fd_ = STDOUT_FILENO;
    build->owns_result_fd_ = false;
  } else {
    const std::string name = StripQuotes(form.EditResultFile.text);
    std::string reason;
    build->result_fd_ = OpenResultFile(name, reason);
    if (build->result_fd_ < 0) {
      host.ShowError(texts::kCannotOpenResult, reason);
      return nullptr;
    }
  }
  struct stat result_stat {};
  if (::fstat(build->result_fd_, &result_stat) == 0 && S_ISREG(result_stat.st_mode)) {
    build->exclude_result_ = true;
    build->result_device_ = result_stat.st_dev;
    build->result_inode_ = result_stat.st_ino;
  }

  if (s.IsHtml()) {
    const std::string name = StripQuotes(form.EditStylesFile.text);
    build->styles_fd_ = OpenForReading(name);
    if (build->styles_fd_ < 0) {
      host.ShowError(texts::kCannotOpenStyles, ErrnoText(errno));
      return nullptr;  // the result file is closed, empty
    }
  }
  build->locale_ = env.locale;
  build->utc_offset_ = UtcOffsetAt(std::time(nullptr));
  return build;
}

void Build::Fail(BuildOutcome& outcome, BuildOutcome kind, std::string reason) {
  if (outcome == BuildOutcome::kWriteFailed || outcome == BuildOutcome::kFailed) return;
  outcome = kind;
  failure_reason_ = std::move(reason);
}

BuildOutcome Build::Run(const std::atomic<bool>& stop, BuildObserver& observer) {
  BuildOutcome outcome = BuildOutcome::kCompleted;
  ResultWriter out(result_fd_, owns_result_fd_);
  result_fd_ = -1;  // the writer owns it now
  try {
    const int read_error = WriteHead(settings_, styles_fd_, out);
    if (read_error != 0) Fail(outcome, BuildOutcome::kWriteFailed, ErrnoText(read_error));
    WriteHeaderRow(settings_, out);
    out.Flush();

    Tree tree;
    Scanner scanner(settings_, masks_, stop, &observer);
    if (exclude_result_) scanner.ExcludeFile(result_device_, result_inode_);
    TreeNode* root = scanner.CreateRootNode(tree);
    observer.OnPhase(BuildPhase::kScanning);
    scanner.Scan(tree, root);

    // A stop asked for while the entries are written comes too late to change the report.
    const std::atomic<bool> stopped(stop.load());
    if (stopped) outcome = BuildOutcome::kStopped;
    observer.OnPhase(BuildPhase::kWriting);
    const DateTimeFormatter formatter(settings_.DateTimeFormat, locale_);
    ReportState state;
    EntryWriter writer(settings_, formatter, utc_offset_, state, out);
    WriteTree(root, settings_, stopped, state, writer);
  } catch (const WriteError& error) {
    Fail(outcome, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  } catch (const std::exception& error) {
    Fail(outcome, BuildOutcome::kFailed, error.what());
  }
  try {
    WriteTail(settings_, out);
    out.Close();
  } catch (const WriteError& error) {
    Fail(outcome, BuildOutcome::kWriteFailed, ErrnoText(error.error()));
  }
  CloseFd(styles_fd_);
  observer.OnPhase(BuildPhase::kDone);
  return outcome;
}

void Build::Finish(form::FormMain& form, form::MessageHost& host, BuildOutcome outcome) {
  if (outcome == BuildOutcome::kWriteFailed) host.ShowError(texts::kWriteFailed, failure_reason_);
  if (outcome == BuildOutcome::kFailed) host.ShowError(failure_reason_, "");
  form.caption = texts::kCaptionIdle;
  form.ButtonStart.glyph = texts::kGlyphArborix;
  form.ButtonStart.caption = texts::kButtonStart;
  form.ButtonOpenResult.enabled = true;
  form.PageControlMain.enabled = true;
  host.Beep();
}

void MarkBusy(form::FormMain& form) {
  form.PageControlMain.enabled = false;
  form.ButtonOpenResult.enabled = false;
  form.ButtonStart.glyph = texts::kGlyphCancel;
  form.ButtonStart.caption = texts::kButtonStop;
}

const char* CaptionFor(BuildPhase phase) {
  switch (phase) {
    case BuildPhase::kScanning:
      return texts::kCaptionScanning;
    case BuildPhase::kWriting:
      return texts::kCaptionWriting;
    case BuildPhase::kDone:
      break;
  }
  return texts::kCaptionIdle;
}

}  // namespace kesh
