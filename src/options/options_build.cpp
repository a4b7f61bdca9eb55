/*
 * Checks the form, derives the settings, settles the file names and hands the finished request to
 * Build::Open; a null result means that the failure has already been shown through the host. After
 * the build, ReportOutcome turns its outcome into messages and a sound.
 */
#include "options/options_build.h"

#include "options/derive_settings.h"
#include "options/request_texts.h"
#include "platform/paths.h"
#include "platform/program_paths.h"
#include "platform/unicode_case.h"
#include "report/report_form.h"
#include "report/report_texts.h"

namespace kesh {

namespace {

// A list of masks longer than this is taken for damaged: no one types one, and held as a list of
// compiled masks it would take many times its size in memory.
constexpr size_t kMostMaskBytes = size_t{1} << 20;

// The name's extension is upper-cased and searched for the trait's text, so a longer extension
// containing that text fits too.
bool HasFittingExtension(const FormTraits& traits, std::string_view name) {
  return UpperCase(ExtractFileExt(name)).find(traits.fitting_extension) != std::string::npos;
}

}  // namespace

std::unique_ptr<Build> PrepareBuild(form::FormMain& form, const BuildEnvironment& env,
                                    form::MessageHost& host) {
  BuildRequest request;
  ReportSettings& s = request.settings;
  // Runs before the checks, so the depth field is corrected even when the build is refused.
  s.MaxLevel = DeriveMaxLevel(form);
  if (form.EditStartDir.text.empty()) {
    host.ShowError(texts::kNoStartDir, "");
    return nullptr;
  }
  // Tested before DeriveSettings splits the masks into lists. Exactly 1,048,576 bytes still pass.
  if (form.EditFileMask.text.size() > kMostMaskBytes ||
      form.EditExcludeMask.text.size() > kMostMaskBytes) {
    host.ShowError(texts::kMasksTooLong, "");
    return nullptr;
  }
  DeriveSettings(form, s);

  const FormTraits& traits = FormTraitsOf(s.ResultType);
  // The question stands last, so it is asked only when the name does not fit. Answering No keeps
  // the name and the build goes on.
  if (!traits.offered_extension.empty() && !env.result_to_stdout &&
      !HasFittingExtension(traits, form.EditResultFile.text) &&
      host.AskConfirmation(texts::kAskHtmlExtension)) {
    form.EditResultFile.SetText(ChangeFileExt(form.EditResultFile.text, traits.offered_extension));
  }
  request.result_to_stdout = env.result_to_stdout;
  if (!env.result_to_stdout)
    request.result_file = OpenablePath(StripQuotes(form.EditResultFile.text));
  if (traits.needs_style_sheet)
    request.styles_file = OpenablePath(StripQuotes(form.EditStylesFile.text));
  request.locale = env.locale;
  request.scan_threads = env.scan_threads;

  BuildFailure failure;
  // The request is moved away here, so neither it nor s, which refers into it, may be used
  // afterwards.
  std::unique_ptr<Build> build = Build::Open(std::move(request), failure);
  if (!build) host.ShowError(failure.text, failure.reason);
  return build;
}

void ReportOutcome(form::MessageHost& host, BuildOutcome outcome,
                   const std::string& failure_reason) {
  if (outcome == BuildOutcome::kWriteFailed) host.ShowError(texts::kWriteFailed, failure_reason);
  // Here the reason is itself the message, whereas a write failure has a fixed text with the
  // reason beside it. The sound follows every outcome.
  if (outcome == BuildOutcome::kFailed) host.ShowError(failure_reason, "");
  host.Beep();
}

}  // namespace kesh
