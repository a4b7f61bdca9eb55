#include "app/preset_overrides.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/integer_parser.h"
#include "platform/unicode_case.h"

namespace kesh {

namespace {

enum class ValueType { kString, kInteger, kBoolean, kBytes };

struct ValueName {
  const char* name;
  ValueType type;
  bool stored;
};

constexpr std::array kValueNames = {
    ValueName{"StartDir", ValueType::kString, true},
    ValueName{"MaxLevel", ValueType::kString, true},
    ValueName{"ResultType", ValueType::kInteger, true},
    ValueName{"ResultContent", ValueType::kInteger, true},
    ValueName{"CodePage", ValueType::kInteger, true},
    ValueName{"PseudoGraph", ValueType::kBoolean, true},
    ValueName{"FileMask", ValueType::kString, true},
    ValueName{"FilePref", ValueType::kString, true},
    ValueName{"DirsUpper", ValueType::kBoolean, true},
    ValueName{"FilesLower", ValueType::kBoolean, true},
    ValueName{"SkipHidden", ValueType::kBoolean, true},
    ValueName{"SkipEmptyDirs", ValueType::kBoolean, true},
    ValueName{"ResultFile", ValueType::kString, true},
    ValueName{"FreezeResultFile", ValueType::kBoolean, true},
    ValueName{"ShowInfoName", ValueType::kBytes, true},
    ValueName{"ShowInfoSize", ValueType::kBytes, true},
    ValueName{"ShowInfoCTime", ValueType::kBytes, true},
    ValueName{"ShowInfoMTime", ValueType::kBytes, true},
    ValueName{"ShowInfoAttr", ValueType::kBytes, true},
    ValueName{"ShowHeaders", ValueType::kBoolean, true},
    ValueName{"HideStartDir", ValueType::kBoolean, true},
    ValueName{"SortMode", ValueType::kInteger, true},
    ValueName{"ReverseSort", ValueType::kBoolean, true},
    ValueName{"QuotedInfo", ValueType::kInteger, true},
    ValueName{"Delimiter", ValueType::kInteger, true},
    ValueName{"UserDelimiter", ValueType::kString, true},
    ValueName{"FileSizes", ValueType::kInteger, true},
    ValueName{"RelativePaths", ValueType::kInteger, true},
    ValueName{"DirSizeSubstitute", ValueType::kString, true},
    ValueName{"DateTimeFormat", ValueType::kString, true},
    ValueName{"StylesFile", ValueType::kString, true},
    ValueName{"SizePrecision", ValueType::kInteger, false},
    ValueName{"TitleTextOn", ValueType::kBoolean, false},
    ValueName{"TitleText", ValueType::kString, false},
    ValueName{"TitleStartDir", ValueType::kBoolean, false},
};

const ValueName* FindValueName(std::string_view name) {
  for (const ValueName& entry : kValueNames)
    if (EqualNoCase(entry.name, name)) return &entry;
  return nullptr;
}

std::string Dword(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// "CHECKED,POSITION": two numbers of one byte each.
std::optional<std::string> TwoBytes(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto checked = ParseInteger(text.substr(0, comma));
  const auto position = ParseInteger(text.substr(comma + 1));
  if (!checked || !position || *checked < 0 || *checked > 255 || *position < 0 || *position > 255)
    return std::nullopt;
  return std::string{static_cast<char>(*checked), static_cast<char>(*position)};
}

}  // namespace

bool TypeOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                   PresetOverrides& overrides, std::string& error) {
  for (const auto& [name, text] : sets) {
    const ValueName* entry = FindValueName(name);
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
          error = std::string("параметр ") + entry->name + " ждёт целое число, а получено \"" +
                  text + "\"";
          return false;
        }
        value = {RegType::kDword, Dword(*number)};
        break;
      }
      case ValueType::kBytes: {
        const auto bytes = TwoBytes(text);
        if (!bytes) {
          error = std::string("параметр ") + entry->name +
                  " ждёт два числа 0..255 через запятую (ОТМЕТКА,ПОЗИЦИЯ), а получено \"" + text +
                  "\"";
          return false;
        }
        value = {RegType::kBinary, *bytes};
        break;
      }
    }
    if (entry->stored) {
      overrides.stored.emplace_back(entry->name, std::move(value));
    } else {
      overrides.unstored.emplace_back(entry->name, text);
    }
  }
  return true;
}

void WriteOverrides(const PresetOverrides& overrides, RegistryBackend& backend,
                    std::string_view key_path) {
  backend.CreateKey(key_path);
  for (const auto& [name, value] : overrides.stored) backend.SetValue(key_path, name, value);
}

void ApplyUnstoredOverrides(const PresetOverrides& overrides, form::FormMain& form) {
  for (const auto& [name, text] : overrides.unstored) {
    const bool flag = ParseInteger(text).value_or(0) != 0;
    if (name == "SizePrecision") {
      form.EditSizePrecision.SetText(std::to_string(*ParseInteger(text)));
      form.EditSizePrecision.UserLeave();
    } else if (name == "TitleTextOn") {
      form.CheckBoxTitleText.SetChecked(flag);
    } else if (name == "TitleText") {
      form.EditTitleText.SetText(text);
    } else if (name == "TitleStartDir") {
      form.CheckBoxTitleStartDir.SetChecked(flag);
    }
  }
}

}  // namespace kesh
