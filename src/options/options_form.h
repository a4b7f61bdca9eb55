// The options of a build as the window's controls, with the handlers that keep them consistent
// among themselves: loading a preset sets the controls, whose change events fire as the user's
// input would. The handlers are
//   - the control rules on every event that changes what they depend on;
//   - the result-file field and the build and open buttons following the start folder and the
//     result file;
//   - the order of the info columns (the two arrow buttons) and the info list losing the focus.
// It also keeps the start folder and depth that loading a preset and the command line leave
// behind. The window model builds its commands on it; the headless build uses it alone.
#pragma once

#include <string_view>

#include "form/form_main.h"
#include "settings/preset_store.h"
#include "settings/registry.h"

namespace kesh {

class OptionsForm {
 public:
  OptionsForm();
  OptionsForm(const OptionsForm&) = delete;
  OptionsForm& operator=(const OptionsForm&) = delete;

  form::FormMain& form() { return form_; }
  const form::FormMain& form() const { return form_; }
  // The start folder (with its trailing "/") and the depth, as the last load, start-folder change
  // or command line left them.
  const LoadedPlace& place() const { return place_; }

  // The start folder changed: the result-file field and the two buttons are enabled while it is
  // not blank, and the result file becomes the start folder followed by "Arborix.txt" unless it
  // is frozen.
  void EditStartDirChange();
  // The result file changed: the two buttons are enabled while it is not blank.
  void EditResultFileChange();
  void SpeedButtonUpClick();
  void SpeedButtonDownClick();
  // Leaves no info item selected and brings the rules up to date.
  void CheckListBoxInfoExit();

  // Loads the preset into the controls; throws RegistryError.
  void LoadPreset(RegistryBackend& store, std::string_view name, const StoreEnvironment& env);
  // The command line over the loaded preset: a non-empty start folder replaces the loaded one, a
  // non-empty depth the loaded depth (255 when it is no number in 1..255); both are then shown in
  // their fields.
  void ApplyStartArguments(std::string_view start_dir, std::string_view depth);

 private:
  void AttachHandlers();

  form::FormMain form_;
  LoadedPlace place_;
};

// Moves the selected item by delta places, taking its text, check mark and enabled flag along;
// the selection follows it. Nothing happens when no item is selected or the new place lies
// outside the list.
void MoveListBoxItem(form::CheckListBox& list, int delta);

}  // namespace kesh
