// The window's controls as plain data.
//
// Each control holds what the window shows (text, tick, selection, item order, enabled state) and
// the events the window raises for it. The rule that everything else relies on: a value set by code
// raises the same event as the user's change would, exactly when the toolkit would raise it —
//   Edit::SetText           change event, only when the text really changes;
//   CheckBox::SetChecked    click event, only when the tick really changes;
//   RadioButton::SetChecked(true)  click event, only when the button was off (its group's other
//                           buttons go off silently);
//   ComboBox::SetItemIndex, CheckListBox::SetItemIndex   no event at all.
// The window model attaches its handlers to these events, so code below it (the preset store, the
// derivation) sets values without knowing who listens. The view mirrors the same data on screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kesh::form {

using Event = std::function<void()>;

// Raises an event when a handler is attached.
inline void Raise(const Event& event) {
  if (event) event();
}

// A control with no value of its own: label, group box, page control, push button.
struct Widget {
  bool enabled = true;
};

struct Button : Widget {
  std::string caption;
  std::string glyph;  // name of the picture the button shows
  Event on_click;
  void Click() {
    if (enabled) Raise(on_click);
  }
};

// An edit field, folder field or file-name field.
struct Edit : Widget {
  std::string text;
  Event on_change;
  void SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Raise(on_change);
  }
};

struct CheckBox : Widget {
  bool checked = false;
  Event on_click;
  void SetChecked(bool value) {
    if (value == checked) return;
    checked = value;
    Raise(on_click);
  }
  void Toggle() { SetChecked(!checked); }
};

// A radio button belongs to one group (a group box); at most one button of a group is on.
struct RadioButton : Widget {
  bool checked = false;
  Event on_click;
  std::vector<RadioButton*> group;  // every button of the group, this one included
  void SetChecked(bool value) {
    if (value == checked) return;
    checked = value;
    if (!value) return;
    for (RadioButton* other : group)
      if (other != this) other->checked = false;
    Raise(on_click);
  }
};

// Binds radio buttons into one group.
void MakeRadioGroup(std::vector<RadioButton*> buttons);

// A combo box with an edit field. The selected index is 0-based, -1 when no entry is selected.
struct ComboBox : Widget {
  std::string text;
  std::vector<std::string> items;
  int item_index = -1;
  bool sorted = false;  // items kept sorted in the user's collation, case not counted
  Event on_click;
  Event on_change;
  // A selection set by code raises nothing; the edit field shows the entry (or nothing for -1).
  void SetItemIndex(int index);
  // Code that sets the text raises nothing.
  void SetText(std::string value) { text = std::move(value); }
  // The user picks an entry from the list: the text follows, then click, then change.
  void UserChoose(int index);
  // The user types into the edit field: the change event, and no entry stays selected.
  void UserType(std::string value);
  // Replaces the items (sorted when the box is sorted); the text stays.
  void SetItems(std::vector<std::string> values);
};

struct CheckListItem {
  std::string text;
  bool checked = false;
  bool enabled = true;
};

// A check list box: items with their own tick and enabled flag, at most one selected.
struct CheckListBox : Widget {
  std::vector<CheckListItem> items;
  int item_index = -1;
  Event on_click;
  Event on_exit;
  void SetItemIndex(int index) { item_index = (index >= 0 && index < Count()) ? index : -1; }
  int Count() const { return static_cast<int>(items.size()); }
  // The user clicks an item: it is selected and the click event runs; a click on the check mark of
  // an enabled item also toggles it.
  void UserClickItem(int index, bool on_check_mark);
  // The space key toggles the selected enabled item's tick without a click event.
  void UserToggleSelected();
  // The keyboard focus leaves the list.
  void UserLeave() { Raise(on_exit); }
};

// An integer spin field: digits and signs only, clamped into its range when it loses the focus.
struct SpinEdit : Widget {
  std::string text;
  int min_value = 0;
  int max_value = 0;
  Event on_change;
  void SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Raise(on_change);
  }
  // The value the field stands for: its text as a number (the program's integer parser)
  // clamped into the range, or the minimum when the text is no 32-bit number.
  int Value() const;
  // Losing the focus writes the clamped value back when the text is a number outside the range;
  // a text that is no number stays as it is.
  void UserLeave();
  // Whether a typed character is accepted (digits, "+" and "-").
  static bool AcceptsChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }
};

}  // namespace kesh::form
