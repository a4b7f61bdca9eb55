/*
 * Creates the user's store, bound to one key below HKEY_CURRENT_USER and owned by the caller.
 */
#include "settings/user_store.h"

#include "settings/preset_store.h"
#include "settings/win32/windows_registry.h"

namespace kesh {

std::unique_ptr<RegistryBackend> OpenUserStore() {
  return std::make_unique<WindowsRegistry>(HKEY_CURRENT_USER, kBaseKey);
}

}  // namespace kesh
