/*
 * Moves the settings of the main form to and from registry keys, one key for each named preset and
 * a base key for the unnamed one. The table from PresetValues drives both directions: each entry
 * names a stored value, its type and the control it belongs to, and std::visit picks the access
 * for that control. Loading follows the table's order and saving follows save_rank. Values under
 * older names are read when the current name is missing, and saving deletes them. Saving and
 * deleting both rebuild the preset list from the store afterwards.
 */
#include "settings/preset_store.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "platform/integer_parser.h"
#include "platform/overloaded.h"
#include "platform/paths.h"
#include "settings/preset_values.h"

namespace kesh {
namespace {

bool SelectsBaseKey(std::string_view name) { return name.empty() || name == kUnnamedPreset; }

// The text of a text control.
const std::string* TextOf(const PresetControl& control, const form::FormMain& form) {
  // Returns a null pointer for controls without text. LoadText and SaveSettings dereference the
  // result, so each stored string value in the table must have an edit, spin or box control.
  return std::visit(Overloaded{[&](const EditText& c) { return &(form.*c.edit).text; },
                               [&](const SpinText& c) { return &(form.*c.spin).text; },
                               [&](const BoxText& c) { return &(form.*c.box).text; },
                               [](const auto&) -> const std::string* { return nullptr; }},
                    control);
}

// The number a number or flag control stands for.
int32_t NumberOf(const PresetControl& control, const form::FormMain& form) {
  return std::visit(
      Overloaded{[&](const ItemIndex& c) { return (form.*c.box).item_index; },
                 [&](const Tick& c) { return (form.*c.check_box).checked ? 1 : 0; },
                 // The first button that is on; the last number when none of the others is.
                 [&](const RadioGroup& c) {
                   // The last button is not looked at: with three buttons and none on, the result
                   // is 2, the same as when the third is on.
                   for (int i = 0; i + 1 < c.count; ++i)
                     if ((form.*c.buttons[i]).checked) return i;
                   return c.count - 1;
                 },
                 [](const auto&) { return 0; }},
      control);
}

// Puts the five columns into the list at their stored positions, with their stored check marks.
// A column whose position lies outside the list, or is taken by an earlier column,
// goes to the first free position instead, so the list always shows each column once.
void LoadInfoColumns(const Registry& registry, form::CheckListBox& list) {
  // For example, if columns 0 to 4 are handled in that order with stored positions 2, 2, 0, 9 and
  // 1, columns 0, 2 and 4 take places 2, 0 and 1. Columns 1 and 3 are displaced and then fill the
  // free places 3 and 4.
  std::array<bool, kInfoColumnCount> checked{};
  std::array<const InfoColumn*, kInfoColumnCount> column_at{};
  std::vector<const InfoColumn*> displaced;
  for (const PresetValue& value : PresetValues()) {
    const auto* column = std::get_if<InfoColumn>(&value.control);
    if (column == nullptr) continue;
    // The first byte is the check mark and the second the position. The starting values stand for
    // a checked column at its own number.
    uint8_t bytes[2] = {1, static_cast<uint8_t>(column->column)};
    registry.ReadBinaryData(value.name, bytes, sizeof bytes);
    checked[column->column] = bytes[0] != 0;
    const size_t position = bytes[1];
    if (position < kInfoColumnCount && column_at[position] == nullptr) {
      column_at[position] = column;
    } else {
      displaced.push_back(column);
    }
  }
  // Each free place takes one displaced column. The two counts match only while the table holds
  // exactly kInfoColumnCount column entries; with fewer, this would run past the end of displaced.
  auto next_displaced = displaced.begin();
  for (auto& column : column_at)
    if (column == nullptr) column = *next_displaced++;

  list.items.clear();
  for (const InfoColumn* column : column_at) {
    // Column 0 is shown checked whatever mark was stored for it.
    const bool is_name = column->column == 0;
    list.items.push_back({column->caption, is_name || checked[column->column], !is_name});
  }
}

// Writes, for each list position, the item's check mark and the position under its column's name.
void SaveInfoColumns(const form::CheckListBox& list, Registry& registry) {
  for (size_t position = 0; position < list.items.size(); ++position) {
    const form::CheckListItem& item = list.items[position];
    // List items carry no column number, so the caption links an item to its value; captions must
    // therefore differ from each other. An unchecked third item is stored as the bytes 0 and 2.
    for (const PresetValue& value : PresetValues()) {
      const auto* column = std::get_if<InfoColumn>(&value.control);
      if (column == nullptr || item.text != column->caption) continue;
      const uint8_t bytes[2] = {static_cast<uint8_t>(item.checked ? 1 : 0),
                                static_cast<uint8_t>(position)};
      registry.WriteBinaryData(value.name, bytes, sizeof bytes);
    }
  }
}

// The stored number or flag, read in place of a missing one from the older name or the default;
// none when the control stays as it is.
std::optional<int32_t> ReadNumber(const Registry& registry, const PresetValue& value) {
  const auto read = [&](std::string_view name) -> int32_t {
    return value.type == ValueType::kBoolean ? registry.ReadBool(name) : registry.ReadInteger(name);
  };
  if (registry.ValueExists(value.name)) return read(value.name);
  if (!value.older_name.empty() && registry.ValueExists(value.older_name)) {
    // An older flag may have been replaced by a number, so true and false are translated into the
    // two numbers the table gives; otherwise the older value is read with the current type.
    if (value.older_flag) {
      return registry.ReadBool(value.older_name) ? value.older_flag->when_true
                                                 : value.older_flag->when_false;
    }
    return read(value.older_name);
  }
  return value.default_number;
}

void SetNumber(const PresetControl& control, int32_t number, form::FormMain& form) {
  std::visit(Overloaded{[&](const ItemIndex& c) { (form.*c.box).SetItemIndex(number); },
                        [&](const Tick& c) { (form.*c.check_box).SetChecked(number != 0); },
                        // Numbers that name no button change nothing.
                        [&](const RadioGroup& c) {
                          if (number >= 0 && number < c.count)
                            (form.*c.buttons[number]).SetChecked(true);
                        },
                        [](const auto&) {}},
             control);
}

void SetText(const PresetControl& control, const std::string& text, form::FormMain& form) {
  std::visit(Overloaded{[&](const EditText& c) { (form.*c.edit).SetText(text); },
                        [&](const SpinText& c) { (form.*c.spin).SetText(text); },
                        [&](const BoxText& c) { (form.*c.box).SetText(text); }, [](const auto&) {}},
             control);
}

// What an empty text becomes, by the value's rule; empty when it stays empty.
std::string TextForEmpty(LoadRule rule, const StoreEnvironment& env) {
  switch (rule) {
    case LoadRule::kStartFolder:
      return env.current_folder;
    case LoadRule::kAllFiles:
      return "*.*";
    case LoadRule::kQuestionMark:
      return "?";
    case LoadRule::kDateTimeDefault:
      return env.default_date_time_format;
    case LoadRule::kProgramStyleSheet:
      return env.program_folder + "KeshArborix.css";
    case LoadRule::kPlain:
    case LoadRule::kDepth:
    case LoadRule::kResultFile:
      break;
  }
  return {};
}

void LoadText(const Registry& registry, const PresetValue& value, form::FormMain& form,
              const StoreEnvironment& env, LoadedPlace& place) {
  // A value that is stored but empty counts as present: it gets the fallback text below and not
  // the text under the older name.
  const bool older = !value.older_name.empty() && !registry.ValueExists(value.name);
  std::string text = registry.ReadString(older ? value.older_name : value.name);
  switch (value.load_rule) {
    case LoadRule::kStartFolder:
      // A frozen start folder leaves both the control and place.StartDir untouched. The tick
      // counts as it stands when this value's turn comes, so the table's order matters here.
      if (form.CheckBoxFreezeStartDir.checked) return;
      if (text.empty()) text = env.current_folder;
      // Only the stored place gets the closing backslash; the control shows the text without that
      // change.
      place.StartDir = AddBackslash(text);
      break;
    case LoadRule::kDepth:
      place.MaxLevel = ParseDepth(text);
      // The control shows the depth as it was parsed, so the text and place.MaxLevel agree even
      // when the stored text was not a plain number.
      text = std::to_string(place.MaxLevel);
      break;
    default:
      break;
  }
  SetText(value.control, text, form);
  // The control is read back after it was set. An empty result file has no fixed fallback; the
  // start folder's change handler is raised instead.
  if (!TextOf(value.control, form)->empty()) return;
  if (value.load_rule == LoadRule::kResultFile) {
    form::Raise(form.EditStartDir.on_change);
  } else if (const std::string fallback = TextForEmpty(value.load_rule, env); !fallback.empty()) {
    SetText(value.control, fallback, form);
  }
}

}  // namespace

// An empty name and kUnnamedPreset share the base key. Loading, saving and deleting all build
// their path here, so they agree on where a preset lives.
std::string PresetKeyPath(std::string_view name) {
  if (SelectsBaseKey(name)) return kBaseKey;
  return std::string(kNamedKey) + "\\" + std::string(name);
}

void LoadSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  const StoreEnvironment& env, LoadedPlace& place) {
  Registry registry(backend);
  registry.OpenKey(PresetKeyPath(name), true);
  bool columns_loaded = false;
  for (const PresetValue& value : PresetValues()) {
    if (!value.stored) continue;
    switch (value.type) {
      case ValueType::kString:
        LoadText(registry, value, form, env, place);
        break;
      case ValueType::kInteger:
      case ValueType::kBoolean:
        if (const auto number = ReadNumber(registry, value))
          SetNumber(value.control, *number, form);
        break;
      case ValueType::kColumn:
        // The first column entry loads the whole list, because places can only be settled with all
        // columns known. The later column entries are then skipped.
        if (!columns_loaded) LoadInfoColumns(registry, form.CheckListBoxInfo);
        columns_loaded = true;
        break;
    }
  }
  registry.CloseKey();
  if (SelectsBaseKey(name)) form.ComboBoxSettings.SetText(kUnnamedPreset);
}

void SaveSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  form::MessageHost& host) {
  // The name is copied because the caller's view may point into the preset box, which
  // RebuildPresetList changes before the message is shown.
  const std::string preset = name.empty() ? std::string(kUnnamedPreset) : std::string(name);
  Registry registry(backend);
  registry.OpenKey(PresetKeyPath(preset), true);

  // These pointers refer to the table's own entries, so the table must outlive the writes below.
  std::vector<const PresetValue*> values;
  for (const PresetValue& value : PresetValues())
    if (value.stored) values.push_back(&value);
  // The stable sort keeps the table's order among values of equal rank.
  std::stable_sort(values.begin(), values.end(), [](const PresetValue* a, const PresetValue* b) {
    return a->save_rank < b->save_rank;
  });
  bool columns_saved = false;
  for (const PresetValue* value : values) {
    switch (value->type) {
      case ValueType::kString:
        registry.WriteString(value->name, *TextOf(value->control, form));
        break;
      case ValueType::kInteger:
        registry.WriteInteger(value->name, NumberOf(value->control, form));
        break;
      case ValueType::kBoolean:
        registry.WriteBool(value->name, NumberOf(value->control, form) != 0);
        break;
      case ValueType::kColumn:
        if (!columns_saved) SaveInfoColumns(form.CheckListBoxInfo, registry);
        columns_saved = true;
        break;
    }
    // The older name goes only after the new value was written. If saving stops in between, both
    // are present and loading prefers the current name.
    if (!value->older_name.empty()) registry.DeleteValue(value->older_name);
    if (!value->removed_name.empty()) registry.DeleteValue(value->removed_name);
  }

  registry.CloseKey();
  RebuildPresetList(backend, form);
  host.ShowMessage("Настройка \"" + preset + "\" сохранена.");
}

void DeleteSettings(RegistryBackend& backend, std::string_view name_view, form::FormMain& form,
                    form::MessageHost& host) {
  // The name is often the preset box's own text, which this emptying replaces.
  const std::string name(name_view);
  // The base key is never deleted; an empty name is refused in the same way, since it selects that
  // key too.
  if (SelectsBaseKey(name)) {
    host.ShowError("Нельзя удалить настройку \"<без названия>\"!", "");
    return;
  }
  Registry registry(backend);
  registry.DeleteKey(PresetKeyPath(name));
  registry.CloseKey();
  RebuildPresetList(backend, form);
  form.ComboBoxSettings.SetText("");
  host.ShowMessage("Настройка \"" + name + "\" удалена.");
}

// The names come from the store and not from the form, so the list also picks up presets that were
// added elsewhere. The unnamed preset has no subkey here and is appended last, which means the
// list is never empty.
void RebuildPresetList(RegistryBackend& backend, form::FormMain& form) {
  Registry registry(backend);
  registry.OpenKey(kNamedKey, true);
  std::vector<std::string> names = registry.GetKeyNames();
  registry.CloseKey();
  names.push_back(kUnnamedPreset);
  form.ComboBoxSettings.SetItems(std::move(names));
}

}  // namespace kesh
