/*
 * Lays out a text field with two arrow buttons and turns user input into two callbacks. Key
 * presses reach the event filter before the field: arrow keys become steps, refused characters are
 * swallowed, and the rest go on to the field. A step changes no text here; the on_step handler has
 * to write the new value.
 */
#include "ui/spin_edit_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace kesh {

namespace {

constexpr int kButtonWidth = 15;

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  // A button held down keeps sending clicks, so it keeps stepping.
  button->setAutoRepeat(true);
  button->setIconSize(QSize(7, 4));
  return button;
}

// A key that types a character the field refuses.
bool RefusedCharacter(const QKeyEvent& key) {
  const QString text = key.text();
  // Backspace and the like carry no printable text and must still reach the field.
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;  // shortcuts
  for (QChar c : text)
    if (!c.isDigit() && c != u'+' && c != u'-') return true;
  return false;
}

}  // namespace

SpinEditWidget::SpinEditWidget(QWidget* parent) : QWidget(parent) {
  line_ = new QLineEdit(this);
  // Pasted text is held to the same characters.
  line_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9+-]*"), line_));
  line_->installEventFilter(this);
  up_ = ArrowButton(this, Qt::UpArrow);
  down_ = ArrowButton(this, Qt::DownArrow);
  // textEdited is silent on setText, so text written by the program does not come back through
  // on_edited.
  connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (on_edited) on_edited(text);
  });
  connect(up_, &QToolButton::clicked, this, [this] {
    if (on_step) on_step(1);
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    if (on_step) on_step(-1);
  });
}

void SpinEditWidget::resizeEvent(QResizeEvent*) {
  // The lower button takes the spare pixel of an odd height: 21 splits into 10 and 11.
  const int half = height() / 2;
  line_->setGeometry(0, 0, width() - kButtonWidth, height());
  up_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, half);
  down_->setGeometry(width() - kButtonWidth, half, kButtonWidth, height() - half);
}

bool SpinEditWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != line_ || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
    if (on_step) on_step(key.key() == Qt::Key_Up ? 1 : -1);
    return true;
  }
  if (RefusedCharacter(key)) {
    QApplication::beep();
    return true;
  }
  return false;
}

}  // namespace kesh
