// Keys kept in one file per user, in the text of a registry export (see reg_file_format.h), below
// its HKEY_CURRENT_USER section; other sections of the file are kept as they are.
//
// Every update is one locked read-modify-write: an exclusive lock on "<file>.lock" beside the file,
// the file read again, the change applied, the whole text written to a temporary file in the same
// folder, flushed, and renamed over the file. So two running instances that change different keys
// keep both changes, and a crash leaves the old file or the new one, never a mix; the temporary
// files of updates that were killed are removed by the next update, under the lock. A file that
// cannot be parsed is never overwritten: reading and updating raise a RegistryError naming the
// file and the line. A file that exists but cannot be read is no empty store either: reading and
// updating raise a RegistryError naming the file and the reason.
#pragma once

#include <string>

#include "settings/registry.h"

namespace kesh {

class FileRegistry : public RegistryBackend {
 public:
  explicit FileRegistry(std::string path) : path_(std::move(path)) {}

  // $XDG_CONFIG_HOME/Ostrevan/KeshArborix.reg, with ~/.config in place of the variable when it is
  // unset or not an absolute path.
  static std::string DefaultPath();

  const std::string& path() const { return path_; }

  // A missing file holds no keys.
  RegKey Read() override;
  // False when the folder, the lock or the new file cannot be made.
  bool Update(const std::function<bool(RegKey& root)>& change) override;

 private:
  std::string path_;
};

}  // namespace kesh
