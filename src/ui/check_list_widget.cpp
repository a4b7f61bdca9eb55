/*
 * Paints lines from stored state and turns presses and keys into callbacks, leaving each change to
 * the owner. ShowLines puts text, mark and enabled flag into the item data, from which the
 * delegate paints and LineEnabled answers. A press or a moving key goes out through on_click and
 * the space key through on_toggle. The result becomes visible once the owner calls ShowLines or
 * ShowSelected with the new state.
 */
#include "ui/check_list_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kesh {

namespace {

// The flag has a role of its own because Qt's item flags would make a disabled line unselectable.
constexpr int kLineEnabledRole = Qt::UserRole + 1;

// Paints a line as the check list box draws it: the mark (greyed for a disabled item or list),
// then the text.
class CheckLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(CheckListWidget::kLineHeight);
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QWidget* list = option.widget;
    QStyle* style = list->style();
    const bool list_enabled = option.state.testFlag(QStyle::State_Enabled);
    const bool enabled = list_enabled && index.data(kLineEnabledRole).toBool();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup list_group = list_enabled ? QPalette::Normal : QPalette::Disabled;
    // A disabled item, like every item of a disabled list, has a greyed mark and text, also on
    // the highlight.
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;

    // The highlight follows the list's state, not the line's: a disabled line in an enabled list
    // keeps the normal highlight under its greyed text.
    if (selected)
      painter->fillRect(option.rect, option.palette.brush(list_group, QPalette::Highlight));

    QStyleOptionButton mark;
    // With a left edge at 0 the mark covers x 1 to 13 and the text starts at 17 (kMarkWidth + 2).
    mark.rect = QRect(option.rect.left() + 1, option.rect.top(), CheckListWidget::kLineHeight,
                      CheckListWidget::kLineHeight);
    mark.state = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                       : QStyle::State_Off;
    if (enabled) mark.state |= QStyle::State_Enabled;
    mark.palette = option.palette;
    mark.palette.setCurrentColorGroup(group);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &mark, painter, list);

    const QRect text_box = option.rect.adjusted(CheckListWidget::kMarkWidth + 2, 0, 0, 0);
    const bool highlighted = selected && enabled;
    painter->setPen(
        option.palette.color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
  }
};

}  // namespace

CheckListWidget::CheckListWidget(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new CheckLineDelegate(this));
  // The view may measure one line and reuse its size, which holds because sizeHint gives every
  // line the same height.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::StrongFocus);
}

void CheckListWidget::ShowLines(const std::vector<CheckListLine>& lines) {
  // Equal content returns early, so frequent refreshes cost no repaint. This relies on the items
  // being changed nowhere but here.
  if (lines == shown_) return;
  shown_ = lines;
  while (count() > static_cast<int>(lines.size())) delete takeItem(count() - 1);
  while (count() < static_cast<int>(lines.size())) addItem(QString());
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* line = item(i);
    // Without Qt::ItemIsUserCheckable, Qt itself never toggles the mark.
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    line->setText(lines[i].text);
    line->setData(Qt::CheckStateRole, lines[i].checked ? Qt::Checked : Qt::Unchecked);
    line->setData(kLineEnabledRole, lines[i].enabled);
  }
}

void CheckListWidget::ShowSelected(int index) {
  if (index >= 0 && index < count()) {
    // Both tests are needed: a row can be current without being selected.
    if (currentRow() == index && item(index)->isSelected()) return;
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    // Clearing the selection leaves the current row in place, and keyPressEvent would go on from
    // it; so that is reset too.
    clearSelection();
    setCurrentIndex(QModelIndex());
  }
}

bool CheckListWidget::LineEnabled(int index) const {
  return index >= 0 && index < count() && item(index)->data(kLineEnabledRole).toBool();
}

void CheckListWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || !on_click) return;
  // Measured from the line's own left edge: x = 14 still counts as the mark, x = 15 as the text.
  const int x = event->position().toPoint().x() - visualRect(index).left();
  on_click(index.row(), x < kMarkWidth);
}

// Qt delivers the second press of a quick pair as a double click; handled as a press, two fast
// clicks on a mark are reported twice.
void CheckListWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// The selection follows clicks only; dragging over the lines changes nothing.
void CheckListWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void CheckListWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CheckListWidget::keyPressEvent(QKeyEvent* event) {
  const int last = count() - 1;
  const int now = currentRow();
  int next = -2;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      // With no current line, the first arrow key goes to the first line, whatever its direction.
      next = now < 0 ? 0 : std::max(now - 1, 0);
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      next = now < 0 ? 0 : std::min(now + 1, last);
      break;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
      next = 0;
      break;
    case Qt::Key_End:
    case Qt::Key_PageDown:
      next = last;
      break;
    case Qt::Key_Space:
      if (on_toggle) on_toggle();
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);  // passes the key on
      return;
  }
  event->accept();
  // An empty list has last = -1 and reports nothing. A move that ends where it began is silent
  // too: in five lines, Down on row 4 gives min(5, 4) = 4.
  if (last >= 0 && next != now && on_click) on_click(next, false);
}

}  // namespace kesh
