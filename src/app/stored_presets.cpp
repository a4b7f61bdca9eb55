/*
 * Gives the command line its view of the stored presets: their names for --list-presets, and a
 * copy of one preset's values for a headless build. Both work on any RegistryBackend, so the build
 * can load and override its copy in memory while the user's store is only read.
 */
#include "app/stored_presets.h"

#include <cstdio>

#include "app/headless_build.h"
#include "app/standard_output.h"
#include "form/controls.h"
#include "platform/console.h"
#include "settings/preset_store.h"
#include "settings/user_store.h"

namespace kesh {

std::vector<std::string> StoredPresetNames(RegistryBackend& store) {
  std::vector<std::string> names = store.SubkeyNames(kNamedKey);
  // The unnamed preset is not among the subkeys of kNamedKey, so it is added before sorting.
  names.push_back(kUnnamedPreset);
  form::ComboBox box;  // sorts its items as the window's preset box does
  box.sorted = true;
  box.SetItems(std::move(names));
  return box.items;
}

bool CopyStoredPreset(RegistryBackend& store, std::string_view name, RegistryBackend& target) {
  const std::string path = PresetKeyPath(name);
  const auto key_names = SplitKeyPath(path);
  const RegKey stored = store.Read();
  const RegKey* key = key_names ? stored.FindPath(*key_names) : nullptr;
  // A missing key is acceptable only for the unnamed preset, whose path is kBaseKey; target is
  // then left as it was.
  if (key == nullptr) return path == kBaseKey;
  return target.Update([&](RegKey& root) {
    // Only the key's own values are copied, in place of those target had there; its subkeys are
    // not.
    root.AddPath(*key_names).values = key->values;
    return true;
  });
}

int ListStoredPresets() {
  try {
    const std::unique_ptr<RegistryBackend> store = OpenUserStore();
    // The list is complete before the first name is written, so a damaged store prints an error
    // and no partial list.
    for (const std::string& name : StoredPresetNames(*store)) WriteStandardOutput(name + "\n");
    return 0;
  } catch (const RegistryError& failure) {
    PrintText(stderr, "kesharborix: %s\n", failure.what());
    return kExitFailed;
  }
}

}  // namespace kesh
