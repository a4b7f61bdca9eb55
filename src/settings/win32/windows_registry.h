// Keys kept in the Windows registry itself, below one key of a root (HKEY_CURRENT_USER): the
// program's own key with everything below it. Read() gives that key's subtree under the path that
// leads to it, and Update() writes back what the change made different there, value by value and
// key by key (RegCreateKeyExW, RegSetValueExW, RegDeleteValueW, RegDeleteTreeW); nothing outside
// the key is ever written or removed. Strings are UTF-16 in the registry, UTF-8 here.
#pragma once

#include <windows.h>

#include <string>

#include "settings/registry.h"

namespace kesh {

class WindowsRegistry : public RegistryBackend {
 public:
  // scope: the path of the key below root ("Software\Ostrevan\KeshArborix").
  WindowsRegistry(HKEY root, std::string scope) : root_(root), scope_(std::move(scope)) {}

  // A key that is missing or cannot be read holds nothing.
  RegKey Read() override;
  // False when a key of the scope cannot be created or opened for writing, or a value cannot be
  // set; what was written before stays.
  bool Update(const std::function<bool(RegKey& root)>& change) override;

 private:
  HKEY root_;
  std::string scope_;
};

}  // namespace kesh
