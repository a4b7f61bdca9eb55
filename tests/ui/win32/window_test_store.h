// The window tests' store on Windows: keys in memory, so that no test meets the presets another
// left in the user's registry (the store over the registry is tested on its own).
#pragma once

#include "settings/memory_registry.h"

namespace kesh::test_support {

class WindowTestStore {
 public:
  RegistryBackend& backend() { return memory_; }

 private:
  MemoryRegistry memory_;
};

}  // namespace kesh::test_support
