/*
 * Recognizes a file by its device and inode number, so different names of one file, hard links
 * included, match.
 */
#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kesh {

bool FileIdentityOf(int fd, FileIdentity& identity) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return false;
  identity = {st.st_dev, st.st_ino, {}};
  return true;
}

bool NameOneFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool EntryIsFile(int dir_fd, const DirEntry& entry, const FileIdentity& identity) {
  // The listing already holds the inode number, so most entries are ruled out without a stat call.
  // The device must still agree, since inode numbers repeat across file systems.
  if (entry.inode != identity.index) return false;
  struct stat st {};
  // The name must end in a NUL, as only its pointer is passed. A symbolic link is compared as
  // itself, not as its target.
  return ::fstatat(dir_fd, entry.name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         st.st_dev == identity.volume && st.st_ino == identity.index;
}

}  // namespace kesh
