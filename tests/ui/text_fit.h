// Finds the texts of a window that do not fit their boxes: the captions of labels, check boxes,
// radio buttons, push buttons and group boxes, the entries of combo boxes and check list boxes,
// and the tabs of page controls, measured with the widget's own font and style.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kesh::test {

struct CutText {
  QString control;  // the widget's object name
  QString text;
  int needed = 0;     // pixels
  int available = 0;  // pixels
};

inline QString NameOf(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QString(widget.metaObject()->className())
                                       : widget.objectName();
}

inline int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The texts of the window's visible widgets that are wider (or, for several lines, taller) than
// the room their widget gives them.
inline std::vector<CutText> CutTexts(const QWidget& window, int mark_width_of_lists) {
  std::vector<CutText> cut;
  auto check = [&cut](const QWidget& widget, const QString& text, int needed, int available) {
    if (needed > available) cut.push_back({NameOf(widget), text, needed, available});
  };
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    const QFontMetrics metrics(widget->font());
    const QStyle* style = widget->style();
    if (const auto* label = qobject_cast<const QLabel*>(widget);
        label && !label->text().isEmpty()) {
      const QString text = label->text();
      const qsizetype lines = text.count(u'\n') + 1;
      check(*label, text, WidestLine(metrics, text), label->contentsRect().width());
      // Lines above the last take their full height; the last one needs room for its ink.
      const int height = static_cast<int>(lines - 1) * metrics.lineSpacing() +
                         metrics.tightBoundingRect(text.section(u'\n', -1)).height();
      check(*label, text, height, label->contentsRect().height());
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
      const int mark = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
      check(*box, box->text(), mark + metrics.horizontalAdvance(box->text()), box->width());
      check(*box, box->text(), metrics.height(), box->height());
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
      const int mark = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
      check(*radio, radio->text(), mark + metrics.horizontalAdvance(radio->text()), radio->width());
      check(*radio, radio->text(), metrics.height(), radio->height());
    } else if (const auto* button = qobject_cast<const QPushButton*>(widget);
               button && !button->text().isEmpty()) {
      const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
      const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      check(*button, button->text(), icon + frame + metrics.horizontalAdvance(button->text()),
            button->width());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect title =
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      check(*group, group->title(), title.right() + 1, group->width());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i)
        check(*combo, combo->itemText(i), metrics.horizontalAdvance(combo->itemText(i)),
              field.width());
    } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i)
        check(*list, list->item(i)->text(),
              mark_width_of_lists + metrics.horizontalAdvance(list->item(i)->text()),
              list->viewport()->width());
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
      check(*tabs, QStringLiteral("(tabs)"), tabs->tabBar()->sizeHint().width(), tabs->width());
    }
  }
  return cut;
}

}  // namespace kesh::test
