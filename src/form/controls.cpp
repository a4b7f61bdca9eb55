/*
 * Applies changes to the list controls and reads the spin field's number. The user's actions store
 * the new state first and raise events last, so a handler already sees the finished change.
 */
#include "form/controls.h"

#include <algorithm>
#include <cstdint>

#include "platform/collation.h"
#include "platform/integer_parser.h"

namespace kesh::form {

void MakeRadioGroup(std::vector<RadioButton*> buttons) {
  // Each button gets its own copy of the pointer list, so the buttons must stay at their addresses
  // for as long as the group is used.
  for (RadioButton* button : buttons) button->group = buttons;
}

void ComboBox::SetItemIndex(int index) {
  item_index = (index >= 0 && index < static_cast<int>(items.size())) ? index : -1;
  text = item_index >= 0 ? items[item_index] : std::string();
}

void ComboBox::UserChoose(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  item_index = index;
  text = items[index];
  Raise(on_click);
  Raise(on_change);
}

void ComboBox::UserType(std::string value) {
  text = std::move(value);
  item_index = -1;
  Raise(on_change);
}

void ComboBox::SetItems(std::vector<std::string> values) {
  // The flag is read only here, so it must be set before the items are given.
  if (sorted) {
    std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
      return CollateNoCase(a, b) < 0;
    });
  }
  items = std::move(values);
  item_index = -1;
}

void CheckListBox::UserClickItem(int index, bool on_check_mark) {
  if (index < 0 || index >= Count()) return;
  item_index = index;
  // A disabled item keeps its tick, yet it is still selected and the click event still runs.
  if (on_check_mark && items[index].enabled) items[index].checked = !items[index].checked;
  Raise(on_click);
}

void CheckListBox::UserToggleSelected() {
  if (item_index < 0 || !items[item_index].enabled) return;
  items[item_index].checked = !items[item_index].checked;
}

int SpinEdit::Value() const {
  const std::optional<int32_t> number = ParseInteger(text);
  return number ? std::clamp(*number, min_value, max_value) : min_value;
}

void SpinEdit::UserLeave() {
  const std::optional<int32_t> number = ParseInteger(text);
  // With a range of 1 to 255, "300" becomes "255" and raises the change event; "12" is left
  // untouched.
  if (number && *number != Value()) SetText(std::to_string(Value()));
}

}  // namespace kesh::form
