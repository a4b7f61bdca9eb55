#include "window/main_window_model.h"

#include "platform/integer_parser.h"
#include "platform/paths.h"
#include "window/control_rules.h"

namespace kesh {

namespace {
constexpr const char* kDefaultResultName = "Arborix.txt";
}

MainWindowModel::MainWindowModel() { AttachHandlers(); }

void MainWindowModel::AttachHandlers() {
  form::FormMain& f = form_;
  const form::Event rules = [this] { EnableDisableControls(form_); };
  for (form::RadioButton* button :
       {&f.RadioButtonResultTree, &f.RadioButtonResultFlat, &f.RadioButtonResultHtml,
        &f.RadioButtonFilesOnly, &f.RadioButtonFilesAndDirs, &f.RadioButtonDirsOnly,
        &f.RadioButtonWin, &f.RadioButtonDos})
    button->on_click = rules;
  f.CheckListBoxInfo.on_click = rules;
  f.CheckBoxTitleText.on_click = rules;
  f.ComboBoxSort.on_change = rules;
  f.ComboBoxSizes.on_change = rules;
  f.EditStartDir.on_change = [this] { EditStartDirChange(); };
  f.EditResultFile.on_change = [this] { EditResultFileChange(); };
}

void MainWindowModel::EditStartDirChange() {
  form::FormMain& f = form_;
  const std::string& text = f.EditStartDir.text;
  const bool filled = !TrimBlanks(text).empty();
  f.EditResultFile.enabled = f.ButtonStart.enabled = f.ButtonOpenResult.enabled = filled;
  if (text.empty()) return;
  start_dir_ = AddBackslash(text);
  if (f.CheckBoxFreezeResultFile.checked) return;
  f.EditResultFile.SetText(start_dir_ + kDefaultResultName);
}

void MainWindowModel::EditResultFileChange() {
  form::FormMain& f = form_;
  f.ButtonStart.enabled = f.ButtonOpenResult.enabled = !TrimBlanks(f.EditResultFile.text).empty();
}

void MainWindowModel::ApplyStartArguments(std::string_view start_dir, std::string_view depth) {
  if (!start_dir.empty()) start_dir_ = std::string(start_dir);
  form_.EditStartDir.SetText(start_dir_);
  if (!depth.empty()) max_level_ = ParseDepth(depth);
  form_.EditMaxLevel.SetText(std::to_string(max_level_));
}

}  // namespace kesh
