// A build from the options, as the window and the headless program run it:
//   PrepareBuild  (the thread of the options) corrects the depth, derives the options from the
//                 controls, asks the HTML extension question and opens the build from the resulting
//                 request; when it cannot start, the message has been shown and no build exists;
//   Build::Run    (any thread, touches nothing of the options) writes the report;
//   ReportOutcome (the thread of the options) shows a failure and sounds the beep.
// The window's busy and idle looks are the window's own steps around them.
#pragma once

#include <memory>
#include <string>

#include "form/form_main.h"
#include "form/message_host.h"
#include "platform/locale_data.h"
#include "report/build_command.h"

namespace kesh {

struct BuildEnvironment {
  LocaleData locale;
  bool result_to_stdout = false;  // the report goes to standard output instead of the result file
  int scan_threads = 0;  // the threads that list folders; 0: the default for the start folder
};

std::unique_ptr<Build> PrepareBuild(form::FormMain& form, const BuildEnvironment& env,
                                    form::MessageHost& host);

void ReportOutcome(form::MessageHost& host, BuildOutcome outcome,
                   const std::string& failure_reason);

}  // namespace kesh
