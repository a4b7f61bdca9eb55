// The program's message boxes as Qt message boxes over the main window, in its font.
#pragma once

#include <QWidget>
#include <string>

#include "form/message_host.h"

namespace kesh {

// The application's title: the caption of the information box and of the standard error box.
inline constexpr const char* kApplicationTitle = "KeshArborix";

class QtMessageHost : public form::MessageHost {
 public:
  // The boxes are modal over owner and have its font.
  explicit QtMessageHost(QWidget& owner) : owner_(owner) {}

  void ShowError(const std::string& text, const std::string& reason) override;
  bool AskConfirmation(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowException(const std::string& message) override;
  void Beep() override;

 private:
  QWidget& owner_;
};

// The standard error box's text: a full stop is added when the last character sorts after ".".
std::string ExceptionText(const std::string& message);

}  // namespace kesh
