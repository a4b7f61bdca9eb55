#include "ui/qt_message_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "controls/window_placement.h"
#include "ui/qt_text.h"

namespace kesh {

namespace {

constexpr const char* kErrorCaption = "Ошибка";
constexpr const char* kQuestionCaption = "Подтверждение";

// Over a window that is shown, Qt centres a box on that window; a box of a window that is not
// shown yet (an error at start-up) is centred on the screen.
class OwnedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // takes the box's final size
    const QWidget* owner = parentWidget();
    if (owner != nullptr && owner->isVisible()) return;
    if (const QScreen* screen = this->screen()) CentreOn(*this, screen->availableGeometry());
  }
};

}  // namespace

QMessageBox::StandardButton QtMessageHost::Run(QMessageBox::Icon icon, const char* caption,
                                               const std::string& text,
                                               QMessageBox::StandardButtons buttons) {
  if (before_box_) before_box_();
  OwnedMessageBox box(icon, QString::fromUtf8(caption), ScreenText(text), buttons, &owner_);
  box.setFont(owner_.font());
  box.setTextFormat(Qt::PlainText);  // names may hold "<" and "&"
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::string ExceptionText(const std::string& message) {
  // Any byte of a multi-byte UTF-8 character sorts after "." as well.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

// The system's reason is not shown: the box keeps the program's own text and its single button.
void QtMessageHost::ShowError(const std::string& text, const std::string&) {
  Run(QMessageBox::Critical, kErrorCaption, text, QMessageBox::Ok);
}

bool QtMessageHost::AskConfirmation(const std::string& text) {
  return Run(QMessageBox::Question, kQuestionCaption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void QtMessageHost::ShowMessage(const std::string& text) {
  Run(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok);
}

void QtMessageHost::ShowException(const std::string& message) {
  Run(QMessageBox::Critical, kApplicationTitle, ExceptionText(message), QMessageBox::Ok);
}

void QtMessageHost::Beep() { QApplication::beep(); }

}  // namespace kesh
