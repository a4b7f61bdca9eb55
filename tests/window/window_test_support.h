// The window model with recording partners in place of the view, the message boxes and the
// desktop's opener, over a store that the test chooses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/message_host.h"
#include "platform/locale_data.h"
#include "platform/shell.h"
#include "settings/memory_registry.h"
#include "support/recording_messages.h"
#include "window/build_runner.h"
#include "window/main_window_model.h"
#include "window/window_view.h"

namespace kesh::test_support {

class FakeShell : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string& path) override {
    opened.push_back(path);
    return outcome;
  }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return url_opens;
  }
  bool url_opens = true;  // what OpenUrl answers

  OpenOutcome outcome = OpenOutcome::kOpened;
  std::vector<std::string> opened;
};

class RecordingView : public WindowView {
 public:
  void ShowHelp(const std::string& file, const std::string& topic) override {
    help.push_back(file + "#" + topic);
  }
  void ShowAbout() override { ++about; }

  std::vector<std::string> help;
  int about = 0;
};

// Runs builds inline and lets a test act in the middle of one, on the window thread as the
// window's own event loop would: at every phase and at every folder of the scan.
class ScriptedRunner : public BuildRunner {
 public:
  void Start(Build& build, const std::atomic<bool>& stop, BuildListener& listener) override {
    Relay relay(listener, *this);
    inline_.Start(build, stop, relay);
  }
  void WaitForEnd() override { ++waits; }

  std::function<void(BuildPhase)> at_phase;
  std::function<void(uint64_t entries)> at_folder;
  int waits = 0;

 private:
  class Relay : public BuildListener {
   public:
    Relay(BuildListener& target, ScriptedRunner& runner) : target_(target), runner_(runner) {}
    void BuildPhaseChanged(BuildPhase phase) override {
      target_.BuildPhaseChanged(phase);
      if (runner_.at_phase) runner_.at_phase(phase);
    }
    void BuildProgress(uint64_t entries) override {
      target_.BuildProgress(entries);
      if (runner_.at_folder) runner_.at_folder(entries);
    }
    void BuildEnded(BuildOutcome outcome) override { target_.BuildEnded(outcome); }

   private:
    BuildListener& target_;
    ScriptedRunner& runner_;
  };

  SyncBuildRunner inline_;
};

inline WindowEnvironment TestEnvironment() {
  WindowEnvironment env;
  env.store = {"/work/here", "/opt/kesh/", "dd.mm.yyyy hh:nn:ss"};
  env.build.locale = LoadLocaleData("C");
  return env;
}

// The model over a store; the memory store unless the test gives one.
struct WindowHarness {
  explicit WindowHarness(RegistryBackend* store = nullptr,
                         WindowEnvironment env = TestEnvironment())
      : model({store ? *store : memory, messages, shell, view, runner}, std::move(env)) {}

  form::FormMain& form() { return model.form(); }

  MemoryRegistry memory;
  RecordingMessages messages;
  FakeShell shell;
  RecordingView view;
  ScriptedRunner runner;
  MainWindowModel model;
};

}  // namespace kesh::test_support
