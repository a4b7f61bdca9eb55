// A check list box: one line per item, each with a check mark and an enabled flag of its own
// (a disabled item can be selected and moved, but its mark cannot be toggled and looks greyed).
//
// The widget does not change its own items or selection: it reports the user's clicks and keys,
// and shows what it is given.
#pragma once

#include <QListWidget>
#include <QString>
#include <functional>
#include <vector>

namespace kesh {

struct CheckListLine {
  QString text;
  bool checked = false;
  bool enabled = true;
  bool operator==(const CheckListLine&) const = default;
};

class CheckListWidget : public QListWidget {
  Q_OBJECT

 public:
  // The height of one line in pixels.
  static constexpr int kLineHeight = 13;
  // The width of the check mark's place at the left of a line.
  static constexpr int kMarkWidth = 15;

  explicit CheckListWidget(QWidget* parent = nullptr);

  void ShowLines(const std::vector<CheckListLine>& lines);
  // -1 selects nothing.
  void ShowSelected(int index);
  bool LineEnabled(int index) const;

  // The user clicked a line (on its check mark or not), or moved to a line with the keys.
  std::function<void(int index, bool on_mark)> on_click;
  // The space key on the selected line.
  std::function<void()> on_toggle;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<CheckListLine> shown_;
};

}  // namespace kesh
