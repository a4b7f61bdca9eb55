// The build: one report from a request to the closed result file, with no window involved.
//
// A request holds the options of the build (already derived), where the report goes and the style
// sheet of an HTML page. Build::Open compiles the masks and opens the files; when a build cannot
// start it returns none and says why, with the result file still holding its old content when a
// mask is invalid or when the result file is the page's own style sheet. A report to standard
// output that is a terminal is written in UTF-8 whatever the code page: a terminal shows text and
// keeps no file. Build::Run (any thread) writes the report: head and header, the scan, the
// entries, the tail, the files closed, reporting its phases and progress to the observer; the stop
// flag, read at every folder of the scan and between the runs of lines written, turns it into a
// stopped build.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/file_identity.h"
#include "platform/locale_data.h"
#include "platform/unique_fd.h"
#include "report/write_report.h"
#include "tree/name_filter.h"
#include "tree/report_settings.h"

namespace kesh {

struct BuildRequest {
  ReportSettings settings;
  std::string result_file;        // the file written, unless the report goes to standard output
  bool result_to_stdout = false;  // the report goes to standard output
  std::string styles_file;        // the style sheet an HTML page copies in
  LocaleData locale;              // the user's date and time names and formats
  int scan_threads = 1;  // the threads that list folders; 0: the default for the start folder
};

// Why a build could not start: the program's message and the system's reason (may be empty).
struct BuildFailure {
  std::string text;
  std::string reason;
};

class Build {
 public:
  ~Build();
  Build(const Build&) = delete;
  Build& operator=(const Build&) = delete;

  // Returns no build when one cannot start, and fills failure.
  static std::unique_ptr<Build> Open(BuildRequest request, BuildFailure& failure);

  BuildOutcome Run(const std::atomic<bool>& stop, BuildObserver& observer);

  // The system's reason of a failed run (errno text), or the failure's message.
  const std::string& failure_reason() const { return failure_reason_; }
  const ReportSettings& settings() const { return request_.settings; }

 private:
  Build() = default;

  BuildRequest request_;
  NameFilter names_;
  int64_t utc_offset_ = 0;
  UniqueFd result_fd_;  // none when the report goes to standard output
  UniqueFd styles_fd_;
  bool exclude_result_ = false;
  FileIdentity result_identity_;
  std::string failure_reason_;
};

}  // namespace kesh
