// The main window as a model: every user action is an operation here, so the window can be
// driven and tested without a screen; the Qt view only mirrors the form and forwards input.
//
// The view forwards input through the form's controls (form().ButtonStart.Click(),
// form().EditStartDir.SetText(...), form().ComboBoxSettings.UserChoose(i), ...), whose events run
// the handlers attached here, and through the operations below for what is not a control: the
// two items of the preset box's menu, the keyboard focus, keys, start-up and closing. A failure of
// the preset store (or of the folder actions) ends the handler that met it and is shown in the
// standard error box.
//
// A build: ButtonStartClick prepares it on the window thread, turns the window busy and hands it
// to the runner; the runner reports its phases, progress and end back through BuildListener on
// the window thread. A click on the build button meanwhile only asks the build to stop.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/form_main.h"
#include "form/message_host.h"
#include "options/options_build.h"
#include "options/options_form.h"
#include "platform/shell.h"
#include "settings/registry.h"
#include "window/build_look.h"
#include "window/build_runner.h"
#include "window/key_input.h"
#include "window/window_environment.h"
#include "window/window_view.h"

namespace kesh {

// The model's partners; each outlives the model.
struct WindowServices {
  RegistryBackend& store;  // the presets
  form::MessageHost& messages;
  DesktopShell& shell;
  WindowView& view;
  BuildRunner& runner;
};

class MainWindowModel : private BuildListener {
 public:
  MainWindowModel(WindowServices services, WindowEnvironment env);
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;
  ~MainWindowModel();

  form::FormMain& form() { return options_.form(); }
  const form::FormMain& form() const { return options_.form(); }
  const LoadedPlace& place() const { return options_.place(); }
  // A build is running (between the busy look and its end).
  bool busy() const { return busy_; }
  const std::string& help_file() const { return help_file_; }

  // Start-up, once, before the window is shown. arguments are the command line's arguments after
  // the program's name; the first two count, each only when it is not empty.
  void FormCreate(const std::vector<std::string>& arguments);
  // The window closes: a running build is asked to stop and waited for. Nothing is saved.
  void FormClose();

  // The control that has the keyboard focus now (null for none). Leaving the info list raises
  // its exit event. The arrow buttons and the save button take no focus.
  void SetFocus(const form::Widget* control);
  const form::Widget* focus() const { return focus_; }
  // A key goes down or up in the window (the window sees every key before the focused control).
  void KeyDown(Key key, ShiftState shift);
  void KeyUp(Key key, ShiftState shift);

  // The handlers, also attached to their controls' events.
  void ButtonStartClick();
  void ButtonOpenResultClick();
  void ButtonHelpClick();
  void ButtonAboutClick();
  void ComboBoxSettingsClick();
  void ButtonSaveSettingsClick();
  void MenuSaveSettingsClick();
  void MenuDeleteSettingsClick();
  // A link of the About window: the shell opens the address; when it knows that nothing could
  // be started, the error box says so, as for the result file.
  void OpenLink(const std::string& address);
  // The folder action of the file managers, installed for the program file running now.
  void ButtonIntegrateClick();
  void ButtonRemoveClick();

 private:
  void AttachHandlers();
  // Runs a handler; a registry failure ends it and is shown.
  void ReportingRegistryErrors(const std::function<void()>& handler);
  bool PresetBoxHasFocus() const;

  void BuildPhaseChanged(BuildPhase phase) override;
  void BuildProgress(uint64_t entries) override;
  void BuildEnded(BuildOutcome outcome) override;

  WindowServices services_;
  WindowEnvironment env_;
  OptionsForm options_;
  std::string help_file_;
  const form::Widget* focus_ = nullptr;
  bool help_key_seen_ = false;  // an F1 without modifiers has gone down in the window

  bool busy_ = false;
  bool closing_ = false;
  BuildPhase phase_ = BuildPhase::kDone;
  std::atomic<bool> stop_{false};
  std::unique_ptr<Build> build_;  // the running build
};

}  // namespace kesh
