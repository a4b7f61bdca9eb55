// The user's stored presets as the command line uses them: read, never written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/registry.h"

namespace kesh {

// The preset names in the order the window's preset box lists them, "<без названия>" included.
// Throws RegistryError when the store is damaged.
std::vector<std::string> StoredPresetNames(RegistryBackend& store);

// Copies the values of a stored preset into the same key of target. False when a named preset
// does not exist; the unnamed preset always exists (an empty one when the store has no key for
// it). Throws RegistryError when the store is damaged.
bool CopyStoredPreset(RegistryBackend& store, std::string_view name, RegistryBackend& target);

// --list-presets: the names from the user's settings file on standard output, one a line; the
// exit status.
int ListStoredPresets();

}  // namespace kesh
