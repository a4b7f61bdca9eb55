// A build as the window (and the headless program, which shares the window's form) runs it:
//   PrepareBuild  (window thread) corrects the depth, derives the options from the controls,
//                 asks the HTML extension question and opens the build from the resulting
//                 request; when it cannot start, the message has been shown and no build exists;
//   MarkBusy      (window thread) turns the window into its busy look;
//   Build::Run    (any thread, touches nothing of the window) writes the report;
//   FinishBuild   (window thread) reports a failure, restores the window and sounds the beep.
#pragma once

#include <memory>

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

void MarkBusy(form::FormMain& form);

void FinishBuild(form::FormMain& form, form::MessageHost& host, BuildOutcome outcome,
                 const std::string& failure_reason);

// The window's caption for a phase of the build.
const char* CaptionFor(BuildPhase phase);

}  // namespace kesh
