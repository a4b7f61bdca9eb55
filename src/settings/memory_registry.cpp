#include "settings/memory_registry.h"

namespace kesh {

bool MemoryRegistry::Update(const std::function<bool(RegKey& root)>& change) {
  // The change works on a copy, so one that fails half-way stores nothing.
  RegKey changed = root_;
  if (change(changed)) root_ = std::move(changed);
  return true;
}

}  // namespace kesh
