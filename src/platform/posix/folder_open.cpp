/*
 * Opens folders as descriptors not inherited across exec; OpenFolder follows a final symbolic
 * link, while OpenSubfolder fails on one.
 */
#include "platform/folder_open.h"

#include <fcntl.h>

namespace kesh {

int OpenFolder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int OpenSubfolder(int parent_fd, const char* name) {
  return ::openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace kesh
