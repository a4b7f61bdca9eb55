// Bindings between the window's controls as plain data (form::) and the Qt widgets that show
// them. Each binding shows its control's state on its widget (Show) and forwards the user's
// actions on the widget to the control's operation through the window's Forward, which then
// shows the whole window anew. Only signals that fire on the user's actions are connected, so
// showing a state never comes back as an action.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/form_main.h"

namespace kesh {

class CheckListWidget;
class EditComboBox;
class SpinEditWidget;

// Runs a user's action on the window model, then shows the model's state.
using Forward = std::function<void(const std::function<void()>& action)>;

class Binding {
 public:
  Binding(form::Widget& control, QWidget& widget) : control_(control), widget_(widget) {}
  virtual ~Binding() = default;
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // Shows the control's state on the widget.
  virtual void Show() { widget_.setEnabled(control_.enabled); }
  // The keyboard focus has left the widget for another control of the window.
  virtual void Left() {}

  form::Widget& control() const { return control_; }
  // The widget that stands for the control (and holds the focus for it).
  QWidget& widget() const { return widget_; }

 protected:
  // The context of the binding's connections: they end with the binding, before the widgets.
  QObject* guard() { return &guard_; }

 private:
  form::Widget& control_;
  QWidget& widget_;
  QObject guard_;
};

// A push button or speed button: its caption and glyph when the control has them, the click.
class ButtonBinding : public Binding {
 public:
  enum Shows { kNothing = 0, kCaption = 1, kGlyph = 2 };
  ButtonBinding(form::Button& control, QAbstractButton& widget, int shows, const Forward& forward);
  void Show() override;

 private:
  form::Button& button_;
  QAbstractButton& widget_;
  int shows_;
  std::string shown_glyph_;
};

class CheckBoxBinding : public Binding {
 public:
  CheckBoxBinding(form::CheckBox& control, QCheckBox& widget, const Forward& forward);
  void Show() override;

 private:
  form::CheckBox& box_;
  QCheckBox& widget_;
};

class RadioBinding : public Binding {
 public:
  RadioBinding(form::RadioButton& control, QRadioButton& widget, const Forward& forward);
  void Show() override;

 private:
  form::RadioButton& radio_;
  QRadioButton& widget_;
};

// An edit field; box is the widget around the text field (a folder or file-name field), or the
// text field itself.
class EditBinding : public Binding {
 public:
  EditBinding(form::Edit& control, QWidget& box, QLineEdit& line, const Forward& forward);
  void Show() override;
  // The user's text (typed or chosen with a browse button).
  void Edited(const QString& text);

 private:
  form::Edit& edit_;
  QLineEdit& line_;
  Forward forward_;
  std::string shown_;  // the control's text as last shown (file names may hold any bytes)
};

class ComboBinding : public Binding {
 public:
  ComboBinding(form::ComboBox& control, EditComboBox& widget, const Forward& forward);
  void Show() override;

 private:
  form::ComboBox& combo_;
  EditComboBox& widget_;
  std::vector<std::string> shown_items_;
  std::string shown_text_;
};

class SpinBinding : public Binding {
 public:
  SpinBinding(form::SpinEdit& control, SpinEditWidget& widget, const Forward& forward);
  void Show() override;
  // Losing the focus clamps the value into the range.
  void Left() override { spin_.UserLeave(); }

 private:
  form::SpinEdit& spin_;
  SpinEditWidget& widget_;
  std::string shown_;
};

class CheckListBinding : public Binding {
 public:
  CheckListBinding(form::CheckListBox& control, CheckListWidget& widget, const Forward& forward);
  void Show() override;

 private:
  form::CheckListBox& list_;
  CheckListWidget& widget_;
};

// The page control: its enabled state and the page shown.
class PageBinding : public Binding {
 public:
  PageBinding(form::Widget& control, int& active_page, QTabWidget& widget);
  void Show() override;

 private:
  int& active_page_;
  QTabWidget& widget_;
  int shown_page_;  // the page last turned to, by the model or the user
};

}  // namespace kesh
