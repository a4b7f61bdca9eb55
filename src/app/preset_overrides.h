// The command line's typed option values: the values of the preset table, typed as the table
// says.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/form_main.h"
#include "settings/preset_values.h"
#include "settings/registry.h"

namespace kesh {

struct PresetOverrides {
  // Values that a preset holds, written into the key that LoadSettings reads.
  std::vector<std::pair<std::string, RegValue>> stored;
  // The options no preset holds, applied to their controls after loading.
  std::vector<std::pair<const PresetValue*, std::string>> unstored;
};

// Types the NAME=VALUE pairs; a usage error (unknown name, a value that does not fit) gives its
// message in error.
bool TypeOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                   PresetOverrides& overrides, std::string& error);

// Writes the stored values into the key (created when missing).
void WriteOverrides(const PresetOverrides& overrides, RegistryBackend& backend,
                    std::string_view key_path);

// Applies the unstored values to their controls.
void ApplyUnstoredOverrides(const PresetOverrides& overrides, form::FormMain& form);

}  // namespace kesh
