/*
 * Carries the command line's NAME=VALUE pairs into a build's options in two ways. TypeOverrides
 * checks each pair against the preset table and sorts it into stored or unstored. WriteOverrides
 * puts the stored ones into a registry key before the form loads it; ApplyUnstoredOverrides sets
 * the others on their controls afterwards, since loading does not bring them. Both lists keep the
 * given order, so the last of several values for one name wins.
 */
#include "app/preset_overrides.h"

#include <optional>
#include <string_view>
#include <variant>

#include "platform/integer_parser.h"
#include "platform/overloaded.h"

namespace kesh {

namespace {

// Lays the number out low byte first, whatever the machine's byte order: 258 becomes 02 01 00 00,
// and -1 becomes four FF bytes.
std::string Dword(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// "CHECKED,POSITION": two numbers of one byte each.
std::optional<std::string> TwoBytes(std::string_view text) {
  // "1,3" gives the bytes 01 03. A missing comma, a part that is no number, or one outside 0..255
  // gives nullopt, so the casts to char lose nothing.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto checked = ParseInteger(text.substr(0, comma));
  const auto position = ParseInteger(text.substr(comma + 1));
  if (!checked || !position || *checked < 0 || *checked > 255 || *position < 0 || *position > 255)
    return std::nullopt;
  return std::string{static_cast<char>(*checked), static_cast<char>(*position)};
}

}  // namespace

// Stops at the first bad pair and returns false; the pairs before it are then already in
// overrides, so the result is to be used only on true.
bool TypeOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                   PresetOverrides& overrides, std::string& error) {
  for (const auto& [name, text] : sets) {
    const PresetValue* entry = FindPresetValue(name);
    if (!entry) {
      error = "неизвестное имя параметра \"" + name + "\"";
      return false;
    }
    RegValue value;
    switch (entry->type) {
      case ValueType::kString:
        value = {RegType::kString, text};
        break;
      case ValueType::kInteger:
      case ValueType::kBoolean: {
        const auto number = ParseInteger(text);
        if (!number) {
          error = "параметр " + std::string(entry->name) + " ждёт целое число, а получено \"" +
                  text + "\"";
          return false;
        }
        value = {RegType::kDword, Dword(*number)};
        break;
      }
      case ValueType::kColumn: {
        const auto bytes = TwoBytes(text);
        if (!bytes) {
          error = "параметр " + std::string(entry->name) +
                  " ждёт два числа 0..255 через запятую (ОТМЕТКА,ПОЗИЦИЯ), а получено \"" + text +
                  "\"";
          return false;
        }
        value = {RegType::kBinary, *bytes};
        break;
      }
    }
    // Both kinds have passed the type check above. An unstored value keeps its text, because its
    // control and not a registry value will receive it.
    if (entry->stored) {
      overrides.stored.emplace_back(entry->name, std::move(value));
    } else {
      overrides.unstored.emplace_back(entry, text);
    }
  }
  return true;
}

void WriteOverrides(const PresetOverrides& overrides, RegistryBackend& backend,
                    std::string_view key_path) {
  // Done even when there are no overrides, so the key exists when the preset is loaded from it.
  backend.CreateKey(key_path);
  for (const auto& [name, value] : overrides.stored) backend.SetValue(key_path, name, value);
}

void ApplyUnstoredOverrides(const PresetOverrides& overrides, form::FormMain& form) {
  for (const auto& [value, text] : overrides.unstored) {
    // The 0 is for text fields, which use text and ignore the number; integer and boolean values
    // that do not parse were refused by TypeOverrides.
    const int32_t number = ParseInteger(text).value_or(0);
    // The table entry holds a pointer to a member of the form, and the kind of control picks the
    // branch. Other kinds are passed over.
    std::visit(Overloaded{[&](const EditText& c) { (form.*c.edit).SetText(text); },
                          [&](const Tick& c) { (form.*c.check_box).SetChecked(number != 0); },
                          // A spin field takes the number as leaving it would: clamped.
                          [&](const SpinText& c) {
                            (form.*c.spin).SetText(std::to_string(number));
                            (form.*c.spin).UserLeave();
                          },
                          [](const auto&) {}},
               value->control);
  }
}

}  // namespace kesh
