// An integer spin field: a text field that takes only digits and the signs "+" and "-" (another
// character is refused with a beep), with up and down buttons at its right that take no focus.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;

namespace kesh {

class SpinEditWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SpinEditWidget(QWidget* parent = nullptr);

  QLineEdit* line() const { return line_; }

  // The user changed the text.
  std::function<void(const QString& text)> on_edited;
  // An arrow button or key: +1 or -1.
  std::function<void(int delta)> on_step;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* line_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace kesh
