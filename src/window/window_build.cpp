/*
 * Turns the window's controls into a build request and switches the window into and out of its
 * busy look. PrepareBuild gathers the controls into the request, may correct the result file's
 * name in the form on the way, and hands the opened build to the caller. MarkBusy disables what
 * FinishBuild enables again, so the two belong in pairs.
 */
#include "window/window_build.h"

#include "platform/paths.h"
#include "platform/unicode_case.h"
#include "report/report_form.h"
#include "report/report_texts.h"
#include "window/build_texts.h"
#include "window/derive_settings.h"

namespace kesh {

namespace {

// Searches within the extension instead of comparing it, so "page.xHtMl" fits, as does a name
// typed with a closing quote; the trait's text must be upper case.
bool HasFittingExtension(const FormTraits& traits, std::string_view name) {
  return UpperCase(ExtractFileExt(name)).find(traits.fitting_extension) != std::string::npos;
}

}  // namespace

std::unique_ptr<Build> PrepareBuild(form::FormMain& form, const BuildEnvironment& env,
                                    form::MessageHost& host) {
  BuildRequest request;
  ReportSettings& s = request.settings;
  s.MaxLevel = DeriveMaxLevel(form);
  if (form.EditStartDir.text.empty()) {
    host.ShowError(texts::kNoStartDir, "");
    return nullptr;
  }
  DeriveSettings(form, s);

  const FormTraits& traits = FormTraitsOf(s.ResultType);
  // The question stands last in the condition: it is asked only when a file is to be written and
  // its name lacks a fitting extension. Declining keeps the typed name.
  if (!traits.offered_extension.empty() && !env.result_to_stdout &&
      !HasFittingExtension(traits, form.EditResultFile.text) &&
      host.AskConfirmation(texts::kAskHtmlExtension)) {
    form.EditResultFile.SetText(ChangeFileExt(form.EditResultFile.text, traits.offered_extension));
  }
  request.result_to_stdout = env.result_to_stdout;
  if (!env.result_to_stdout) request.result_file = StripQuotes(form.EditResultFile.text);
  if (traits.needs_style_sheet) request.styles_file = StripQuotes(form.EditStylesFile.text);
  request.locale = env.locale;
  request.scan_threads = env.scan_threads;

  BuildFailure failure;
  std::unique_ptr<Build> build = Build::Open(std::move(request), failure);
  if (!build) host.ShowError(failure.text, failure.reason);
  return build;
}

void MarkBusy(form::FormMain& form) {
  form.PageControlMain.enabled = false;
  form.ButtonOpenResult.enabled = false;
  form.ButtonStart.glyph = texts::kGlyphCancel;
  form.ButtonStart.caption = texts::kButtonStop;
}

void FinishBuild(form::FormMain& form, form::MessageHost& host, BuildOutcome outcome,
                 const std::string& failure_reason) {
  // A write failure puts its reason under a fixed text, while for kFailed the reason is the whole
  // message.
  if (outcome == BuildOutcome::kWriteFailed) host.ShowError(texts::kWriteFailed, failure_reason);
  if (outcome == BuildOutcome::kFailed) host.ShowError(failure_reason, "");
  form.caption = texts::kCaptionIdle;
  form.ButtonStart.glyph = texts::kGlyphArborix;
  form.ButtonStart.caption = texts::kButtonStart;
  form.ButtonOpenResult.enabled = true;
  form.PageControlMain.enabled = true;
  host.Beep();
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
