/*
 * Opens the user's settings as a FileRegistry at its default path.
 */
#include "settings/user_store.h"

#include "settings/linux/file_registry.h"

namespace kesh {

std::unique_ptr<RegistryBackend> OpenUserStore() {
  return std::make_unique<FileRegistry>(FileRegistry::DefaultPath());
}

}  // namespace kesh
