// The window's own steps around a build from the options (options/options_build.h):
//   PrepareBuild     (window thread) opens the build from the controls;
//   MarkBusy         (window thread) turns the window into its busy look;
//   Build::Run       (any thread, touches nothing of the window) writes the report;
//   ReportOutcome    (window thread) shows a failure and sounds the beep;
//   RestoreIdleLook  (window thread) gives the window back its idle look.
#pragma once

#include "form/form_main.h"
#include "report/build_command.h"

namespace kesh {

void MarkBusy(form::FormMain& form);

void RestoreIdleLook(form::FormMain& form);

// The window's caption for a phase of the build.
const char* CaptionFor(BuildPhase phase);

}  // namespace kesh
