#include "settings/preset_store.h"

#include <array>
#include <optional>

#include "platform/integer_parser.h"
#include "platform/paths.h"

namespace kesh {
namespace {

// The value of one info column: its caption in the list; its default position is its index in
// kInfoColumns, and it is checked by default.
struct InfoColumn {
  const char* value_name;
  const char* caption;
};

constexpr size_t kInfoCount = 5;
constexpr std::array<InfoColumn, kInfoCount> kInfoColumns = {{
    {"ShowInfoName", form::kInfoName},
    {"ShowInfoSize", form::kInfoSize},
    {"ShowInfoCTime", form::kInfoCTime},
    {"ShowInfoMTime", form::kInfoMTime},
    {"ShowInfoAttr", form::kInfoAttr},
}};
constexpr size_t kNameColumn = 0;

template <size_t N>
using Buttons = std::array<form::RadioButton*, N>;

// Turns on the button that number stands for; other numbers change nothing.
template <size_t N>
void TurnOn(const Buttons<N>& buttons, int32_t number) {
  if (number >= 0 && static_cast<size_t>(number) < N) buttons[number]->SetChecked(true);
}

// The number of the first button that is on; the last number when none of the others is.
template <size_t N>
int32_t NumberOfOn(const Buttons<N>& buttons) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (buttons[i]->checked) return static_cast<int32_t>(i);
  return static_cast<int32_t>(N - 1);
}

Buttons<3> ResultTypeButtons(form::FormMain& form) {
  return {&form.RadioButtonResultTree, &form.RadioButtonResultFlat, &form.RadioButtonResultHtml};
}
Buttons<3> ContentButtons(form::FormMain& form) {
  return {&form.RadioButtonFilesOnly, &form.RadioButtonFilesAndDirs, &form.RadioButtonDirsOnly};
}
Buttons<2> CodePageButtons(form::FormMain& form) {
  return {&form.RadioButtonWin, &form.RadioButtonDos};
}
Buttons<4> DelimiterButtons(form::FormMain& form) {
  return {&form.RadioButtonSemicolon, &form.RadioButtonComma, &form.RadioButtonTabulation,
          &form.RadioButtonUserDelimiter};
}

bool SelectsBaseKey(std::string_view name) { return name.empty() || name == kUnnamedPreset; }

// The text of a field, replaced by fallback when it is empty.
void DefaultWhenEmpty(form::Edit& field, const std::string& fallback) {
  if (field.text.empty()) field.SetText(fallback);
}

// Puts the five columns into the list at their stored positions, with their stored check marks.
// A column whose position lies outside the list, or is taken by an earlier column, goes to the
// first free position instead, so the list always shows each column once.
void LoadInfoColumns(const Registry& registry, form::CheckListBox& list) {
  std::array<std::optional<size_t>, kInfoCount> column_at;
  std::array<bool, kInfoCount> checked{};
  std::vector<size_t> displaced;
  for (size_t column = 0; column < kInfoCount; ++column) {
    uint8_t bytes[2] = {1, static_cast<uint8_t>(column)};
    registry.ReadBinaryData(kInfoColumns[column].value_name, bytes, sizeof bytes);
    checked[column] = bytes[0] != 0;
    const size_t position = bytes[1];
    if (position < kInfoCount && !column_at[position]) {
      column_at[position] = column;
    } else {
      displaced.push_back(column);
    }
  }
  auto next_displaced = displaced.begin();
  for (auto& column : column_at)
    if (!column) column = *next_displaced++;

  list.items.clear();
  for (const auto& column : column_at) {
    const bool is_name = *column == kNameColumn;
    list.items.push_back({kInfoColumns[*column].caption, is_name || checked[*column], !is_name});
  }
}

// Writes, for each list position, the item's check mark and the position under its column's name.
void SaveInfoColumns(const form::CheckListBox& list, Registry& registry) {
  for (size_t position = 0; position < list.items.size(); ++position) {
    const form::CheckListItem& item = list.items[position];
    for (const InfoColumn& column : kInfoColumns) {
      if (item.text != column.caption) continue;
      const uint8_t bytes[2] = {static_cast<uint8_t>(item.checked ? 1 : 0),
                                static_cast<uint8_t>(position)};
      registry.WriteBinaryData(column.value_name, bytes, sizeof bytes);
    }
  }
}

}  // namespace

std::string PresetKeyPath(std::string_view name) {
  if (SelectsBaseKey(name)) return kBaseKey;
  return std::string(kNamedKey) + "\\" + std::string(name);
}

void LoadSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  const StoreEnvironment& env, LoadedPlace& place) {
  Registry registry(backend);
  registry.OpenKey(PresetKeyPath(name), true);

  if (!form.CheckBoxFreezeStartDir.checked) {
    std::string start_dir = registry.ReadString("StartDir");
    if (start_dir.empty()) start_dir = env.current_folder;
    form.EditStartDir.SetText(start_dir);
    place.StartDir = AddBackslash(start_dir);
  }

  place.MaxLevel = ParseDepth(registry.ReadString("MaxLevel"));
  form.EditMaxLevel.SetText(std::to_string(place.MaxLevel));

  TurnOn(ResultTypeButtons(form), registry.ReadIntegerDefault("ResultType", 0));
  if (registry.ValueExists("ResultContent")) {
    TurnOn(ContentButtons(form), registry.ReadInteger("ResultContent"));
  } else if (registry.ValueExists("FileNames")) {
    (registry.ReadBool("FileNames") ? form.RadioButtonFilesAndDirs : form.RadioButtonDirsOnly)
        .SetChecked(true);
  }
  TurnOn(CodePageButtons(form), registry.ReadIntegerDefault("CodePage", 0));
  form.CheckBoxPseudoGraph.SetChecked(registry.ReadBoolDefault("PseudoGraph", true));

  form.EditFileMask.SetText(registry.ReadString("FileMask"));
  if (form.EditFileMask.text.empty()) form.EditFileMask.SetText("*.*");
  form.EditFilePref.SetText(registry.ReadString("FilePref"));

  form.CheckBoxDirsUpper.SetChecked(registry.ReadBoolDefault("DirsUpper", false));
  form.CheckBoxFilesLower.SetChecked(registry.ReadBoolDefault("FilesLower", false));
  form.CheckBoxSkipHidden.SetChecked(registry.ValueExists("SkipHidden")
                                         ? registry.ReadBool("SkipHidden")
                                         : registry.ReadBoolDefault("HideHidden", false));
  form.CheckBoxSkipEmptyDirs.SetChecked(registry.ValueExists("SkipEmptyDirs")
                                            ? registry.ReadBool("SkipEmptyDirs")
                                            : registry.ReadBoolDefault("SkipEmptyFolders", false));

  // The derived result file follows the freeze mark from before this load, which comes next.
  form.EditResultFile.SetText(registry.ReadString("ResultFile"));
  if (form.EditResultFile.text.empty()) form::Raise(form.EditStartDir.on_change);
  form.CheckBoxFreezeResultFile.SetChecked(registry.ReadBoolDefault("FreezeResultFile", false));

  LoadInfoColumns(registry, form.CheckListBoxInfo);
  form.CheckBoxShowHeaders.SetChecked(registry.ReadBoolDefault("ShowHeaders", false));
  form.CheckBoxHideStartDir.SetChecked(registry.ValueExists("HideStartDir")
                                           ? registry.ReadBool("HideStartDir")
                                           : registry.ReadBoolDefault("HideStartFolder", false));

  form.ComboBoxSort.SetItemIndex(registry.ReadIntegerDefault("SortMode", 1));
  form.CheckBoxReverseSort.SetChecked(registry.ReadBoolDefault("ReverseSort", false));
  form.ComboBoxQuotes.SetItemIndex(registry.ValueExists("QuotedInfo")
                                       ? registry.ReadInteger("QuotedInfo")
                                       : registry.ReadIntegerDefault("QuotedNames", 0));

  TurnOn(DelimiterButtons(form), registry.ReadIntegerDefault("Delimiter", 0));
  form.EditUserDelimiter.SetText(registry.ReadString("UserDelimiter"));
  DefaultWhenEmpty(form.EditUserDelimiter, "?");

  form.ComboBoxSizes.SetItemIndex(registry.ReadIntegerDefault("FileSizes", 0));
  form.ComboBoxPaths.SetItemIndex(registry.ReadIntegerDefault("RelativePaths", 0));

  form.EditDirSizeSubstitute.SetText(registry.ValueExists("DirSizeSubstitute")
                                         ? registry.ReadString("DirSizeSubstitute")
                                         : registry.ReadString("FolderSizeSubstitute"));
  form.EditDateTimeFormat.SetText(registry.ReadString("DateTimeFormat"));
  DefaultWhenEmpty(form.EditDateTimeFormat, env.default_date_time_format);
  form.EditStylesFile.SetText(registry.ReadString("StylesFile"));
  DefaultWhenEmpty(form.EditStylesFile, env.program_folder + "KeshArborix.css");

  registry.CloseKey();
  if (SelectsBaseKey(name)) form.ComboBoxSettings.SetText(kUnnamedPreset);
}

void SaveSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  form::MessageHost& host) {
  const std::string preset = name.empty() ? std::string(kUnnamedPreset) : std::string(name);
  Registry registry(backend);
  registry.OpenKey(PresetKeyPath(preset), true);

  registry.WriteString("StartDir", form.EditStartDir.text);
  registry.WriteString("MaxLevel", form.EditMaxLevel.text);
  registry.WriteInteger("ResultType", NumberOfOn(ResultTypeButtons(form)));
  registry.WriteInteger("ResultContent", NumberOfOn(ContentButtons(form)));
  registry.DeleteValue("FileNames");
  registry.DeleteValue("FilesOnly");
  registry.WriteInteger("CodePage", NumberOfOn(CodePageButtons(form)));
  registry.WriteBool("PseudoGraph", form.CheckBoxPseudoGraph.checked);
  registry.WriteString("FileMask", form.EditFileMask.text);
  registry.WriteString("FilePref", form.EditFilePref.text);
  registry.WriteBool("DirsUpper", form.CheckBoxDirsUpper.checked);
  registry.WriteBool("FilesLower", form.CheckBoxFilesLower.checked);
  registry.WriteBool("SkipHidden", form.CheckBoxSkipHidden.checked);
  registry.DeleteValue("HideHidden");
  registry.WriteBool("SkipEmptyDirs", form.CheckBoxSkipEmptyDirs.checked);
  registry.DeleteValue("SkipEmptyFolders");
  registry.WriteString("ResultFile", form.EditResultFile.text);
  registry.WriteBool("FreezeResultFile", form.CheckBoxFreezeResultFile.checked);
  registry.DeleteValue("DefaultResultDir");
  SaveInfoColumns(form.CheckListBoxInfo, registry);
  registry.WriteBool("ShowHeaders", form.CheckBoxShowHeaders.checked);
  registry.WriteInteger("QuotedInfo", form.ComboBoxQuotes.item_index);
  registry.DeleteValue("QuotedNames");
  registry.WriteInteger("Delimiter", NumberOfOn(DelimiterButtons(form)));
  registry.WriteString("UserDelimiter", form.EditUserDelimiter.text);
  registry.WriteInteger("FileSizes", form.ComboBoxSizes.item_index);
  registry.WriteInteger("SortMode", form.ComboBoxSort.item_index);
  registry.WriteBool("ReverseSort", form.CheckBoxReverseSort.checked);
  registry.WriteBool("HideStartDir", form.CheckBoxHideStartDir.checked);
  registry.DeleteValue("HideStartFolder");
  registry.WriteInteger("RelativePaths", form.ComboBoxPaths.item_index);
  registry.WriteString("DirSizeSubstitute", form.EditDirSizeSubstitute.text);
  registry.DeleteValue("FolderSizeSubstitute");
  registry.WriteString("DateTimeFormat", form.EditDateTimeFormat.text);
  registry.WriteString("StylesFile", form.EditStylesFile.text);

  registry.CloseKey();
  RebuildPresetList(backend, form);
  host.ShowMessage("Настройка \"" + preset + "\" сохранена.");
}

void DeleteSettings(RegistryBackend& backend, std::string_view name_view, form::FormMain& form,
                    form::MessageHost& host) {
  // The name is often the preset box's own text, which this emptying replaces.
  const std::string name(name_view);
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

void RebuildPresetList(RegistryBackend& backend, form::FormMain& form) {
  Registry registry(backend);
  registry.OpenKey(kNamedKey, true);
  std::vector<std::string> names = registry.GetKeyNames();
  registry.CloseKey();
  names.push_back(kUnnamedPreset);
  form.ComboBoxSettings.SetItems(std::move(names));
}

}  // namespace kesh
