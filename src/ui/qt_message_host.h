// The program's message boxes as Qt message boxes over the main window, in its font.
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <string>

#include "form/message_host.h"

namespace kesh {

// The application's title: the caption of the information box and of the standard error box.
inline constexpr const char* kApplicationTitle = "KeshArborix";

class QtMessageHost : public form::MessageHost {
 public:
  // The boxes are modal over owner and have its font. before_box, when given, runs before each
  // box goes up, so that the owner shows what the handler has done so far (a preset's name
  // cleared before its "deleted" message) while the box waits.
  explicit QtMessageHost(QWidget& owner, std::function<void()> before_box = {})
      : owner_(owner), before_box_(std::move(before_box)) {}

  void ShowError(const std::string& text, const std::string& reason) override;
  bool AskConfirmation(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowException(const std::string& message) override;
  void Beep() override;

 private:
  QMessageBox::StandardButton Run(QMessageBox::Icon icon, const char* caption,
                                  const std::string& text, QMessageBox::StandardButtons buttons);

  QWidget& owner_;
  std::function<void()> before_box_;
};

// The standard error box's text: a full stop is added when the last character sorts after ".".
std::string ExceptionText(const std::string& message);

}  // namespace kesh
