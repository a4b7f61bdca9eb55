/*
 * Walks a relative path down from a held descriptor, keeping each folder open only until the one
 * below it is, and tells which open failures mean that descriptors ran out.
 */
#include "tree/folder_path_open.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/folder_open.h"
#include "platform/paths.h"
#include "platform/unique_fd.h"

namespace kesh {

bool IsOutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

int OpenFolderBelow(int from_fd, std::string_view relative) {
  UniqueFd folder;
  std::string component;
  size_t begin = 0;
  do {
    const size_t slash = std::min(relative.find(kPathDelimiter, begin), relative.size());
    component.assign(relative.substr(begin, slash - begin));
    UniqueFd next(OpenSubfolder(folder ? folder.get() : from_fd, component.c_str()));
    if (!next) {
      // Closing the folder may overwrite errno, so the failed open's value is kept across it.
      const int error = errno;
      folder.Reset(-1);
      errno = error;
      return -1;
    }
    folder = std::move(next);
    begin = slash + 1;
  } while (begin < relative.size());
  return folder.Release();
}

}  // namespace kesh
