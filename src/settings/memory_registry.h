// Keys kept in memory only: for tests, and for the command line's typed values.
#pragma once

#include <utility>

#include "settings/registry.h"

namespace kesh {

class MemoryRegistry : public RegistryBackend {
 public:
  explicit MemoryRegistry(RegKey root = {}) : root_(std::move(root)) {}

  RegKey Read() override { return root_; }
  bool Update(const std::function<bool(RegKey& root)>& change) override;

 private:
  RegKey root_;
};

}  // namespace kesh
