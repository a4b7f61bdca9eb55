// The build command: one build from the options to the closed result file.
//
// A build runs in three stages so that the window can keep its own thread free:
//   Build::Prepare  (window thread) corrects the depth, derives the options, asks the HTML
//                   extension question, checks the masks and opens the files; on failure it shows
//                   the message and no build starts;
//   MarkBusy        (window thread) turns the window into its busy look;
//   Build::Run      (any thread, touches nothing of the window) writes the head and header,
//                   scans, walks, writes the tail and closes the files, reporting its phases and
//                   progress to the observer; the stop flag, read at every folder of the scan,
//                   turns it into a stopped build;
//   Build::Finish   (window thread) reports a failure, restores the window and sounds the beep.
// The headless build runs the same stages one after the other on one thread.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "form/form_main.h"
#include "form/message_host.h"
#include "platform/locale_data.h"
#include "platform/wildcard_mask.h"
#include "tree/report_settings.h"
#include "tree/scanner.h"

namespace kesh {

enum class BuildPhase { kScanning, kWriting, kDone };

class BuildObserver : public ScanObserver {
 public:
  virtual void OnPhase(BuildPhase phase) { (void)phase; }
};

struct BuildEnvironment {
  LocaleData locale;
  bool result_to_stdout = false;  // the report goes to standard output instead of the result file
};

enum class BuildOutcome { kCompleted, kStopped, kWriteFailed, kFailed };

class Build {
 public:
  ~Build();
  Build(const Build&) = delete;
  Build& operator=(const Build&) = delete;

  // Returns no build when one cannot start; the message has then been shown through host.
  static std::unique_ptr<Build> Prepare(form::FormMain& form, const BuildEnvironment& env,
                                        form::MessageHost& host);

  BuildOutcome Run(const std::atomic<bool>& stop, BuildObserver& observer);

  // The system's reason of a failed run (errno text), or the failure's message.
  const std::string& failure_reason() const { return failure_reason_; }
  const ReportSettings& settings() const { return settings_; }

  void Finish(form::FormMain& form, form::MessageHost& host, BuildOutcome outcome);

 private:
  Build() = default;
  void Fail(BuildOutcome& outcome, BuildOutcome kind, std::string reason);

  ReportSettings settings_;
  std::vector<WildcardMask> masks_;
  std::string date_time_pattern_;
  LocaleData locale_;
  int64_t utc_offset_ = 0;
  int result_fd_ = -1;
  bool owns_result_fd_ = true;
  int styles_fd_ = -1;
  bool exclude_result_ = false;
  dev_t result_device_ = 0;
  ino_t result_inode_ = 0;
  std::string failure_reason_;
};

// The window's busy look while a build runs.
void MarkBusy(form::FormMain& form);
// The window's caption for a phase of the build.
const char* CaptionFor(BuildPhase phase);

}  // namespace kesh
