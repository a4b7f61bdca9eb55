// The preset store: copies the window's controls into a preset's key and back.
//
// The unnamed preset lives in the base key, every named preset in a subkey of NamedSettings (a
// "\" in a name makes nested keys). LoadSettings reads the values in a fixed order with their
// defaults and fallback names and sets the controls through their plain-data setters, so the
// events the window model attached (start folder change, radio clicks) run as the values land.
// Each operation opens one registry object and releases it before it returns; failures of the
// registry are raised as RegistryError.
#pragma once

#include <string>
#include <string_view>

#include "form/form_main.h"
#include "form/message_host.h"
#include "settings/registry.h"

namespace kesh {

inline constexpr const char* kBaseKey = "Software\\Ostrevan\\KeshArborix";
inline constexpr const char* kNamedKey = "Software\\Ostrevan\\KeshArborix\\NamedSettings";
inline constexpr const char* kUnnamedPreset = "<без названия>";

// What loading needs to know of the process.
struct StoreEnvironment {
  std::string current_folder;            // the process's current folder
  std::string program_folder;            // the program's data folder, ending in "/"
  std::string default_date_time_format;  // the locale default of the date and time format
};

// The start folder and depth a load leaves behind for start-up.
struct LoadedPlace {
  std::string StartDir;  // the loaded start folder with its trailing "/" (unchanged when frozen)
  int32_t MaxLevel = 255;
};

// The key path a preset name selects.
std::string PresetKeyPath(std::string_view name);

// Copies the preset's values into the controls (creating the key when missing). place is updated
// with the start folder (unless the start folder is frozen) and the depth.
void LoadSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  const StoreEnvironment& env, LoadedPlace& place);

// Writes the controls into the preset's key, deletes the fallback values there, rebuilds the
// preset list and confirms through host.
void SaveSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                  form::MessageHost& host);

// Deletes a named preset, rebuilds the list, empties the box's text and confirms; refuses the
// unnamed preset with the program's error.
void DeleteSettings(RegistryBackend& backend, std::string_view name, form::FormMain& form,
                    form::MessageHost& host);

// Replaces the preset box's items by the named presets plus "<без названия>".
void RebuildPresetList(RegistryBackend& backend, form::FormMain& form);

}  // namespace kesh
