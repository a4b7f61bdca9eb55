// The message boxes of the program, implemented by whoever shows them: the Qt window, or the
// headless build, which prints to standard error.
#pragma once

#include <string>

namespace kesh::form {

class MessageHost {
 public:
  virtual ~MessageHost() = default;
  // The program's error box (caption "Ошибка", error icon, OK). reason is the system's reason
  // for the failure where there is one, else empty.
  virtual void ShowError(const std::string& text, const std::string& reason) = 0;
  // The Yes/No question (caption "Подтверждение"); true for Yes.
  virtual bool AskConfirmation(const std::string& text) = 0;
  // The plain information box (the application title as caption, no icon).
  virtual void ShowMessage(const std::string& text) = 0;
  // The application's standard error box for a raised failure (the application title as caption,
  // a full stop added when the last character sorts after ".").
  virtual void ShowException(const std::string& message) = 0;
  // The default system sound.
  virtual void Beep() {}
};

}  // namespace kesh::form
