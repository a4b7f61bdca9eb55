#include "ui/edit_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace kesh {

EditComboBox::EditComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(8);
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (on_choose) on_choose(index);
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (on_type) on_type(text);
  });
}

bool EditComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QComboBox::eventFilter(watched, event);
}

void EditComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
  }
}

}  // namespace kesh
