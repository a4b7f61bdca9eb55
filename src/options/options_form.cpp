/*
 * Ties the window's controls together through event handlers and keeps the start folder and depth
 * beside them in place_. Option changes rerun EnableDisableControls on the whole form, while edits
 * of the two path fields set the buttons directly. A new start folder also passes through place_
 * into the result file field, whose own handler then runs. LoadPreset has to come before
 * ApplyStartArguments, which falls back on what the preset left in place_.
 */
#include "options/options_form.h"

#include <algorithm>

#include "options/control_rules.h"
#include "platform/integer_parser.h"
#include "platform/paths.h"

namespace kesh {

namespace {
constexpr const char* kDefaultResultName = "Arborix.txt";
}

OptionsForm::OptionsForm() { AttachHandlers(); }

void OptionsForm::AttachHandlers() {
  form::FormMain& f = form_;
  // The closure is copied into each control below and holds this, so the object must stay at one
  // address while its controls can fire.
  const form::Event rules = [this] { EnableDisableControls(form_); };
  for (form::RadioButton* button :
       {&f.RadioButtonResultTree, &f.RadioButtonResultFlat, &f.RadioButtonResultHtml,
        &f.RadioButtonResultJson, &f.RadioButtonResultNcdu, &f.RadioButtonFilesOnly,
        &f.RadioButtonFilesAndDirs, &f.RadioButtonDirsOnly, &f.RadioButtonWin, &f.RadioButtonDos,
        &f.RadioButtonUtf8})
    button->on_click = rules;
  f.CheckListBoxInfo.on_click = rules;
  f.CheckBoxTitleText.on_click = rules;
  f.ComboBoxSort.on_change = rules;
  f.ComboBoxSizes.on_change = rules;
  f.EditStartDir.on_change = [this] { EditStartDirChange(); };
  f.EditResultFile.on_change = [this] { EditResultFileChange(); };
  f.SpeedButtonUp.on_click = [this] { SpeedButtonUpClick(); };
  f.SpeedButtonDown.on_click = [this] { SpeedButtonDownClick(); };
  f.CheckListBoxInfo.on_exit = [this] { CheckListBoxInfoExit(); };
}

void OptionsForm::EditStartDirChange() {
  form::FormMain& f = form_;
  const std::string& text = f.EditStartDir.text;
  const bool filled = !TrimBlanks(text).empty();
  f.EditResultFile.enabled = f.ButtonStart.enabled = f.ButtonOpenResult.enabled = filled;
  // An emptied field leaves StartDir and the result name as they were. Otherwise "/data" gives
  // StartDir "/data/" and, unless frozen, the result file "/data/Arborix.txt".
  if (text.empty()) return;
  place_.StartDir = AddBackslash(text);
  if (f.CheckBoxFreezeResultFile.checked) return;
  f.EditResultFile.SetText(place_.StartDir + kDefaultResultName);
}

void OptionsForm::EditResultFileChange() {
  form::FormMain& f = form_;
  f.ButtonStart.enabled = f.ButtonOpenResult.enabled = !TrimBlanks(f.EditResultFile.text).empty();
}

void OptionsForm::SpeedButtonUpClick() {
  MoveListBoxItem(form_.CheckListBoxInfo, -1);
  EnableDisableControls(form_);
}

void OptionsForm::SpeedButtonDownClick() {
  MoveListBoxItem(form_.CheckListBoxInfo, 1);
  EnableDisableControls(form_);
}

void OptionsForm::CheckListBoxInfoExit() {
  form_.CheckListBoxInfo.SetItemIndex(-1);
  EnableDisableControls(form_);
}

void OptionsForm::LoadPreset(RegistryBackend& store, std::string_view name,
                             const StoreEnvironment& env) {
  LoadSettings(store, name, form_, env, place_);
}

void OptionsForm::ApplyStartArguments(std::string_view start_dir, std::string_view depth) {
  if (!start_dir.empty()) place_.StartDir = std::string(start_dir);
  // The folder was stored as given; the change handler of this field is what adds the trailing
  // slash.
  form_.EditStartDir.SetText(place_.StartDir);
  if (!depth.empty()) place_.MaxLevel = ParseDepth(depth);
  form_.EditMaxLevel.SetText(std::to_string(place_.MaxLevel));
}

void MoveListBoxItem(form::CheckListBox& list, int delta) {
  const int from = list.item_index;
  const int to = from + delta;
  // With nothing selected from is -1, and a move down would give to = 0, a valid index, so from
  // needs its own test.
  if (from < 0 || to < 0 || to >= list.Count()) return;
  const auto first = list.items.begin();
  if (to < from) {
    // Rotation keeps the order of the items passed over: in A B C, moving index 2 to 0 gives C A
    // B.
    std::rotate(first + to, first + from, first + from + 1);
  } else {
    // The opposite direction: in A B C, moving index 0 to 2 gives B C A.
    std::rotate(first + from, first + from + 1, first + to + 1);
  }
  list.SetItemIndex(to);
}

}  // namespace kesh
