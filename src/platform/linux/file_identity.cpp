#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kesh {

bool RegularFileIdentity(int fd, FileIdentity& identity) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  identity = {st.st_dev, st.st_ino, {}};
  return true;
}

bool EntryIsFile(int dir_fd, const DirEntry& entry, const FileIdentity& identity) {
  if (entry.inode != identity.index) return false;
  struct stat st {};
  return ::fstatat(dir_fd, entry.name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         st.st_dev == identity.volume && st.st_ino == identity.index;
}

}  // namespace kesh
