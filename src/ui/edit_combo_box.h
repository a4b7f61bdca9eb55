// A combo box with an edit field, as the window's combo boxes behave: choosing an entry from the
// list (mouse or arrow keys) and typing are reported, nothing else; neither Enter nor leaving the
// field chooses the entry that matches the text, and the wheel turns the entries only while the
// box has the focus.
#pragma once

#include <QComboBox>
#include <QString>
#include <functional>

namespace kesh {

class EditComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit EditComboBox(QWidget* parent = nullptr);

  // The user chose the entry at index from the list.
  std::function<void(int index)> on_choose;
  // The user typed into the edit field.
  std::function<void(const QString& text)> on_type;

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kesh
