/*
 * Turns control events, keys and focus changes into operations on the form, the preset store, the
 * shell and the build runner. Control events arrive through the handlers attached in the
 * constructor, the rest by direct calls. A build passes from ButtonStartClick to the runner and
 * comes back through the Build callbacks, which drive the caption and end the busy state. Only
 * stop_ is shared with the running build; busy_, closing_, phase_ and build_ belong to the window
 * thread.
 */
#include "window/main_window_model.h"

#include "options/control_rules.h"
#include "platform/program_paths.h"
#include "settings/folder_action.h"
#include "settings/preset_store.h"
#include "window/build_texts.h"
#include "window/result_file_name.h"

namespace kesh {

namespace {
constexpr const char* kHelpTopic = "Content";
constexpr const char* kResultNotFound = "Файл-результат не найден!";
constexpr const char* kCannotStartApplication =
    "Ошибка запуска приложения, ассоциированного с расширением.";
}  // namespace

MainWindowModel::MainWindowModel(WindowServices services, WindowEnvironment env)
    : services_(services), env_(std::move(env)) {
  AttachHandlers();
}

MainWindowModel::~MainWindowModel() = default;

void MainWindowModel::AttachHandlers() {
  form::FormMain& f = form();
  f.ButtonStart.on_click = [this] { ButtonStartClick(); };
  f.ButtonOpenResult.on_click = [this] { ButtonOpenResultClick(); };
  f.ButtonHelp.on_click = [this] { ButtonHelpClick(); };
  f.ButtonAbout.on_click = [this] { ButtonAboutClick(); };
  f.ComboBoxSettings.on_click = [this] { ComboBoxSettingsClick(); };
  f.ButtonSaveSettings.on_click = [this] { ButtonSaveSettingsClick(); };
  f.ButtonIntegrate.on_click = [this] { ButtonIntegrateClick(); };
  f.ButtonRemove.on_click = [this] { ButtonRemoveClick(); };
}

// Catches RegistryError only; other exceptions pass through. The handler's steps after the throw
// are skipped, and what it changed before stays changed.
void MainWindowModel::ReportingRegistryErrors(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RegistryError& failure) {
    services_.messages.ShowException(failure.what());
  }
}

void MainWindowModel::FormCreate(const std::vector<std::string>& arguments) {
  form::FormMain& f = form();
  help_file_ = HelpFileIn(env_);
  busy_ = false;
  f.ButtonStart.glyph = texts::kGlyphArborix;
  f.active_page = 0;
  ReportingRegistryErrors([&] {
    RebuildPresetList(services_.store, f);
    options_.LoadPreset(services_.store, "", env_.store);
    // Applied after the preset, so the command line wins over the stored values. With one argument
    // the second is passed as an empty string.
    options_.ApplyStartArguments(arguments.size() > 0 ? arguments[0] : "",
                                 arguments.size() > 1 ? arguments[1] : "");
    EnableDisableControls(f);
  });
}

void MainWindowModel::FormClose() {
  if (!busy_) return;
  // Set before the wait, so that a BuildEnded arriving during it or later shows no message and
  // leaves the form alone.
  closing_ = true;
  stop_.store(true);
  services_.runner.WaitForEnd();
}

void MainWindowModel::SetFocus(const form::Widget* control) {
  const form::Widget* left = focus_;
  focus_ = control;
  // focus_ already names the new control when the exit event runs. Reporting the same control
  // twice is not a leave.
  if (left == &form().CheckListBoxInfo && control != left) form().CheckListBoxInfo.UserLeave();
}

// The page control counts too: MarkBusy disables it without touching the box's own flag, so F2 and
// F8 do nothing during a build.
bool MainWindowModel::PresetBoxHasFocus() const {
  return focus_ == &form().ComboBoxSettings && form().ComboBoxSettings.enabled &&
         form().PageControlMain.enabled;
}

void MainWindowModel::KeyDown(Key key, ShiftState shift) {
  if (shift != 0) return;
  if (key == Key::kF1) help_key_seen_ = true;
  // The preset box's menu shortcuts reach only the focused control's menu.
  if (key == Key::kF2 && PresetBoxHasFocus()) MenuSaveSettingsClick();
  if (key == Key::kF8 && PresetBoxHasFocus()) MenuDeleteSettingsClick();
}

void MainWindowModel::KeyUp(Key key, ShiftState shift) {
  // Help opens on the release, and not before an unmodified F1 press has been seen in this window.
  if (help_key_seen_ && key == Key::kF1 && shift == 0) ButtonHelpClick();
}

void MainWindowModel::ButtonOpenResultClick() {
  const std::string name = ResultFileToOpen(form().EditResultFile.text);
  switch (services_.shell.OpenFile(name)) {
    case OpenOutcome::kOpened:
      return;
    case OpenOutcome::kNotFound:
      // A missing folder is the shell's "path not found", which is not "file not found".
      services_.messages.ShowError(
          FolderOfFileExists(name) ? kResultNotFound : kCannotStartApplication, "");
      return;
    case OpenOutcome::kNoApplication:
      services_.messages.ShowError(kCannotStartApplication, "");
      return;
  }
}

void MainWindowModel::OpenLink(const std::string& address) {
  if (!services_.shell.OpenUrl(address)) services_.messages.ShowError(kCannotStartApplication, "");
}

void MainWindowModel::ButtonHelpClick() { services_.view.ShowHelp(help_file_, kHelpTopic); }

void MainWindowModel::ButtonAboutClick() { services_.view.ShowAbout(); }

// The store's operations change the preset box's text, so each takes the name as a copy.

void MainWindowModel::ComboBoxSettingsClick() {
  const std::string name = form().ComboBoxSettings.text;
  ReportingRegistryErrors([&] {
    options_.LoadPreset(services_.store, name, env_.store);
    EnableDisableControls(form());
  });
}

void MainWindowModel::ButtonSaveSettingsClick() {
  const std::string name = form().ComboBoxSettings.text;
  ReportingRegistryErrors([&] { SaveSettings(services_.store, name, form(), services_.messages); });
}

void MainWindowModel::MenuSaveSettingsClick() { ButtonSaveSettingsClick(); }

void MainWindowModel::MenuDeleteSettingsClick() {
  const std::string name = form().ComboBoxSettings.text;
  ReportingRegistryErrors(
      [&] { DeleteSettings(services_.store, name, form(), services_.messages); });
}

void MainWindowModel::ButtonIntegrateClick() {
  ReportingRegistryErrors([&] { FolderActions(env_.places).Install(ProgramFile()); });
}

void MainWindowModel::ButtonRemoveClick() { FolderActions(env_.places).Remove(); }

void MainWindowModel::ButtonStartClick() {
  // While a build runs, the click only raises the flag; the busy look stays until BuildEnded.
  if (busy_) {
    stop_.store(true);
    return;
  }
  std::unique_ptr<Build> build = PrepareBuild(form(), env_.build, services_.messages);
  // Nothing has been changed yet, so without a build the window simply stays idle.
  if (!build) return;
  MarkBusy(form());
  busy_ = true;
  // Clears a stop left from an earlier build, which would otherwise end this one too.
  stop_.store(false);
  build_ = std::move(build);
  // All state must be set before this call: SyncBuildRunner runs the whole build inside Start, so
  // BuildEnded may already have reset build_ and busy_ when it returns.
  services_.runner.Start(*build_, stop_, *this);
}

void MainWindowModel::BuildPhaseChanged(BuildPhase phase) {
  phase_ = phase;
  form().caption = CaptionFor(phase);
}

void MainWindowModel::BuildProgress(uint64_t entries) {
  // A count that arrives outside the scan must not replace the current caption. During the scan,
  // 1200 entries append " 1200" to the scanning caption.
  if (phase_ == BuildPhase::kScanning)
    form().caption = std::string(texts::kCaptionScanning) + " " + std::to_string(entries);
}

void MainWindowModel::BuildEnded(BuildOutcome outcome) {
  // A window that is closing shows nothing more of the build.
  if (!closing_) {
    // Needs build_ alive for its reason. busy_ is still true here, so a start click while the
    // message shows cannot replace the build.
    ReportOutcome(services_.messages, outcome, build_->failure_reason());
    RestoreIdleLook(form());
  }
  build_.reset();
  busy_ = false;
  phase_ = BuildPhase::kDone;
}

}  // namespace kesh
