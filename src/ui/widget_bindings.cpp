/*
 * Ties form controls to Qt widgets in both directions: a user's action is handed to forward as a
 * call on the control, and Show copies the control's state back to the widget. The signals used
 * for buttons and text fields fire on user action only, so what Show writes does not return as
 * input. Bindings with text remember the last text shown or typed and note typed text before
 * forwarding it, so a Show during the handler leaves the field and its cursor alone unless the
 * control's text has changed.
 */
#include "ui/widget_bindings.h"

#include <algorithm>

#include "controls/glyphs.h"
#include "ui/check_list_widget.h"
#include "ui/edit_combo_box.h"
#include "ui/qt_text.h"
#include "ui/spin_edit_widget.h"

namespace kesh {

ButtonBinding::ButtonBinding(form::Button& control, QAbstractButton& widget, int shows,
                             const Forward& forward)
    : Binding(control, widget), button_(control), widget_(widget), shows_(shows) {
  // guard() is the connection's context object: once it is destroyed, the click no longer reaches
  // the control.
  QObject::connect(&widget, &QAbstractButton::clicked, guard(),
                   [&control, forward] { forward([&control] { control.Click(); }); });
}

void ButtonBinding::Show() {
  Binding::Show();
  if ((shows_ & kCaption) != 0) {
    const QString caption = ToQt(button_.caption);
    if (widget_.text() != caption) widget_.setText(caption);
  }
  // An icon cannot be compared with a glyph, so the last glyph set is remembered instead.
  if ((shows_ & kGlyph) != 0 && button_.glyph != shown_glyph_) {
    shown_glyph_ = button_.glyph;
    widget_.setIcon(Glyph(shown_glyph_));
  }
}

CheckBoxBinding::CheckBoxBinding(form::CheckBox& control, QCheckBox& widget, const Forward& forward)
    : Binding(control, widget), box_(control), widget_(widget) {
  QObject::connect(&widget, &QCheckBox::clicked, guard(), [&control, forward](bool checked) {
    forward([&control, checked] { control.SetChecked(checked); });
  });
}

void CheckBoxBinding::Show() {
  Binding::Show();
  // Qt has already flipped the box when a click arrives. Comparing with the widget's real state
  // puts it back if the control did not accept the change.
  if (widget_.isChecked() != box_.checked) widget_.setChecked(box_.checked);
}

RadioBinding::RadioBinding(form::RadioButton& control, QRadioButton& widget, const Forward& forward)
    : Binding(control, widget), radio_(control), widget_(widget) {
  QObject::connect(&widget, &QRadioButton::clicked, guard(),
                   [&control, forward] { forward([&control] { control.SetChecked(true); }); });
}

void RadioBinding::Show() {
  Binding::Show();
  if (widget_.isChecked() == radio_.checked) return;
  // The group's buttons are shown one by one, so exclusivity must not turn others off meanwhile
  // (nor refuse to turn the last one of a group off).
  widget_.setAutoExclusive(false);
  // With A on and the model moved to B, showing A first leaves no button on for a moment, which
  // exclusivity would refuse.
  widget_.setChecked(radio_.checked);
  widget_.setAutoExclusive(true);
}

EditBinding::EditBinding(form::Edit& control, QWidget& box, QLineEdit& line, const Forward& forward)
    : Binding(control, box), edit_(control), line_(line), forward_(forward) {
  QObject::connect(&line, &QLineEdit::textEdited, guard(),
                   [this](const QString& text) { Edited(text); });
}

void EditBinding::Edited(const QString& text) {
  // Typing "ab" makes shown_ "ab", so Show does nothing if the control keeps it. If the handler
  // changes the text to "a", the two differ and Show rewrites the field.
  shown_ = FromQt(text);
  forward_([this] { edit_.SetText(shown_); });
}

void EditBinding::Show() {
  Binding::Show();
  if (edit_.text == shown_) return;
  shown_ = edit_.text;
  line_.setText(ToQt(shown_));
}

ComboBinding::ComboBinding(form::ComboBox& control, EditComboBox& widget, const Forward& forward)
    : Binding(control, widget), combo_(control), widget_(widget) {
  widget.on_choose = [this, forward](int index) {
    shown_text_ = FromQt(widget_.itemText(index));
    forward([this, index] { combo_.UserChoose(index); });
  };
  widget.on_type = [this, forward](const QString& text) {
    shown_text_ = FromQt(text);
    forward([this] { combo_.UserType(shown_text_); });
  };
}

// The order matters: refilling the list disturbs the index and the text, and setting the index
// overwrites the text. So items go first, the index next and the text last.
void ComboBinding::Show() {
  Binding::Show();
  bool text_reset = false;
  if (combo_.items != shown_items_) {
    shown_items_ = combo_.items;
    QStringList items;
    for (const std::string& item : shown_items_) items << ToQt(item);
    widget_.clear();
    widget_.addItems(items);
    text_reset = true;
  }
  // Filling an empty combo box can select its first item by itself, so the index is compared after
  // the refill.
  if (widget_.currentIndex() != combo_.item_index) {
    widget_.setCurrentIndex(combo_.item_index);
    text_reset = true;
  }
  // After a reset, shown_text_ no longer tells what the field holds, so the text is checked even
  // when the model's has not changed.
  if (text_reset || combo_.text != shown_text_) {
    shown_text_ = combo_.text;
    const QString text = ToQt(shown_text_);
    // Writing an equal text would still move the cursor.
    if (widget_.currentText() != text) widget_.setEditText(text);
  }
}

SpinBinding::SpinBinding(form::SpinEdit& control, SpinEditWidget& widget, const Forward& forward)
    : Binding(control, widget), spin_(control), widget_(widget) {
  widget.on_edited = [this, forward](const QString& text) {
    shown_ = FromQt(text);
    forward([this] { spin_.SetText(shown_); });
  };
  widget.on_step = [this, forward](int delta) {
    forward([this, delta] {
      // With a maximum of 10, a step up from 10 gives 11 and is clamped back to 10. Typed text is
      // passed on without this clamp. shown_ is left alone here, so the next Show sees the new
      // text as different and writes it to the field.
      const int value = std::clamp(spin_.Value() + delta, spin_.min_value, spin_.max_value);
      spin_.SetText(std::to_string(value));
    });
  };
}

void SpinBinding::Show() {
  Binding::Show();
  if (spin_.text == shown_) return;
  shown_ = spin_.text;
  widget_.line()->setText(ToQt(shown_));
}

CheckListBinding::CheckListBinding(form::CheckListBox& control, CheckListWidget& widget,
                                   const Forward& forward)
    : Binding(control, widget), list_(control), widget_(widget) {
  widget.on_click = [this, forward](int index, bool on_mark) {
    forward([this, index, on_mark] { list_.UserClickItem(index, on_mark); });
  };
  widget.on_toggle = [this, forward] { forward([this] { list_.UserToggleSelected(); }); };
}

void CheckListBinding::Show() {
  Binding::Show();
  std::vector<CheckListLine> lines;
  // The lines are rebuilt on each Show with no comparison here, and go to the widget before the
  // selected index, which counts in them.
  for (const form::CheckListItem& item : list_.items)
    lines.push_back({ToQt(item.text), item.checked, item.enabled});
  widget_.ShowLines(lines);
  widget_.ShowSelected(list_.item_index);
}

PageBinding::PageBinding(form::Widget& control, int& active_page, QTabWidget& widget)
    : Binding(control, widget),
      active_page_(active_page),
      widget_(widget),
      shown_page_(widget.currentIndex()) {
  // Turning the page is no event of the window: the page shown is just noted.
  QObject::connect(&widget, &QTabWidget::currentChanged, guard(),
                   [this](int index) { active_page_ = shown_page_ = index; });
}

// The page is turned only when the model has turned it. While the user turns it, the page
// control hides the old page before it reports the new one, which can move the focus and so show
// the window's state again: the model then still holds the old page, and must not turn it back.
void PageBinding::Show() {
  Binding::Show();
  if (active_page_ == shown_page_) return;
  // Noted before the turn, because setCurrentIndex emits currentChanged at once and a Show nested
  // in it must find both pages equal.
  shown_page_ = active_page_;
  widget_.setCurrentIndex(active_page_);
}

}  // namespace kesh
