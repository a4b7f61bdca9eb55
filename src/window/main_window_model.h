// The main window as a model: the controls (form/), the handlers attached to their events, and
// the window's run state. Every user action is an operation here, so the window can be driven
// without a screen; the Qt view only mirrors the form and forwards input.
#pragma once

#include <string>
#include <string_view>

#include "form/form_main.h"

namespace kesh {

class MainWindowModel {
 public:
  MainWindowModel();
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  form::FormMain& form() { return form_; }
  const form::FormMain& form() const { return form_; }

  // The start folder and depth as start-up and the start-folder field keep them.
  const std::string& start_dir() const { return start_dir_; }
  void set_start_dir(std::string value) { start_dir_ = std::move(value); }
  int32_t max_level() const { return max_level_; }
  void set_max_level(int32_t value) { max_level_ = value; }

  // The start-folder field changed: enables the result-file field and the two buttons, and
  // derives the result file from the start folder unless it is frozen.
  void EditStartDirChange();
  // The result-file field changed: enables the two buttons.
  void EditResultFileChange();

  // Start-up's command-line steps: a non-empty first argument replaces the start folder, a
  // non-empty second one the depth; both are then shown in their fields.
  void ApplyStartArguments(std::string_view start_dir, std::string_view depth);

 private:
  void AttachHandlers();

  form::FormMain form_;
  std::string start_dir_;
  int32_t max_level_ = 255;
};

}  // namespace kesh
