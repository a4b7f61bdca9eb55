/*
 * Opens folders for reading and tells whether one is hidden by its name. The caller must close the
 * descriptors; -1 reports a failure.
 */
#include "platform/folder_open.h"

#include <fcntl.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace kesh {

int OpenFolder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// O_NOFOLLOW makes a symbolic link fail to open, so a descent cannot loop through one.
int OpenSubfolder(int parent_fd, const char* name) {
  return ::openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The path is resolved first, so "." is judged by the folder's real name.
bool IsHiddenFolder(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) return false;
  const std::string_view resolved(real.get());
  return resolved.substr(resolved.rfind('/') + 1).starts_with('.');
}

}  // namespace kesh
