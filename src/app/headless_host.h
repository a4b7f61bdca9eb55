// The host of a build without a window: messages go to standard error, the HTML question is
// answered No, and a progress line is kept on standard error while it is a terminal. Names from the
// file system are shown there with control characters and invalid UTF-8 as "?".
#pragma once

#include <chrono>
#include <string>

#include "form/message_host.h"
#include "report/write_report.h"

namespace kesh {

class HeadlessHost : public form::MessageHost, public BuildObserver {
 public:
  HeadlessHost();

  void ShowError(const std::string& text, const std::string& reason) override;
  bool AskConfirmation(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowException(const std::string& message) override;

  void OnPhase(BuildPhase phase) override;
  void OnFolder(std::string_view path, uint64_t entries, uint64_t folders) override;
  void OnUnreadable(std::string_view path, int error) override;

  // Some folder or some entries' facts could not be read: the report is not complete.
  bool saw_unreadable() const { return unreadable_; }

 private:
  void ClearProgress();
  void PrintLines(const std::string& text);

  bool progress_ = false;  // standard error is a terminal
  bool progress_shown_ = false;
  bool unreadable_ = false;
  std::string shown_name_;  // scratch: a path as it is shown
  std::chrono::steady_clock::time_point next_progress_;
};

}  // namespace kesh
