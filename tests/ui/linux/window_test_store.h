// The window tests' store on Linux: the real settings file, in a temporary configuration folder.
#pragma once

#include <string>

#include "settings/linux/file_registry.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace kesh::test_support {

class WindowTestStore {
 public:
  WindowTestStore() : config_home_("XDG_CONFIG_HOME", config_.path()) {}

  RegistryBackend& backend() { return file_; }
  // The settings file, for the tests that read what the window stored.
  const std::string& path() const { return file_.path(); }

 private:
  TempDir config_;
  ScopedEnv config_home_;
  FileRegistry file_{FileRegistry::DefaultPath()};
};

}  // namespace kesh::test_support
