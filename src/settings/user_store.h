// The user's own store of presets: on Linux the per-user settings file (linux/file_registry.h), on
// Windows the registry itself, below HKEY_CURRENT_USER\Software\Ostrevan\KeshArborix.
#pragma once

#include <memory>

#include "settings/registry.h"

namespace kesh {

std::unique_ptr<RegistryBackend> OpenUserStore();

}  // namespace kesh
