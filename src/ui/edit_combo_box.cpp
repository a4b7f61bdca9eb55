#include "ui/edit_combo_box.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace kesh {

EditComboBox::EditComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(8);
  // The box would choose the entry that matches the text when Enter is pressed or the field
  // loses the focus; only the list and the arrow keys choose here.
  disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (on_choose) on_choose(index);
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (on_type) on_type(text);
  });
}

void EditComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
  }
}

}  // namespace kesh
