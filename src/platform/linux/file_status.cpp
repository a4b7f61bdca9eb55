/*
 * Fills a FileStatus from one statx call that requests just the facts wanted. StatxMask turns the
 * fact bits into statx's mask, and ReadFileStatus then copies the matching fields from the answer.
 * Facts that were not requested keep their defaults. The result is 0 or the errno of the failed
 * call.
 */
#include "platform/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/file_time.h"

namespace kesh {

static_assert(kCurrentFolderFd == AT_FDCWD);

namespace {

unsigned StatxMask(unsigned facts) {
  unsigned mask = 0;
  if (facts & kStatusType) mask |= STATX_TYPE;
  if (facts & kStatusSize) mask |= STATX_SIZE;
  // The change time is requested too, because some file systems record no birth time and it then
  // takes that place.
  if (facts & kStatusCreationTime) mask |= STATX_BTIME | STATX_CTIME;
  if (facts & kStatusLastWriteTime) mask |= STATX_MTIME;
  if (facts & kStatusAttributes) mask |= STATX_MODE;
  if (facts & kStatusAllocated) mask |= STATX_BLOCKS;
  if (facts & kStatusIdentity) mask |= STATX_INO | STATX_NLINK | STATX_MODE | STATX_UID | STATX_GID;
  return mask;
}

uint64_t FileTimeOf(const struct statx_timestamp& stamp) {
  return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

// The last name of a path begins with ".".
bool IsDotName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // Trailing slashes are gone by now, so "/home/.cache/" is judged by ".cache"; a path without a
  // slash is itself the last name.
  const void* slash = ::memrchr(path.data(), '/', path.size());
  const char* last = slash == nullptr ? path.data() : static_cast<const char*>(slash) + 1;
  // For "/" or an empty path, last is already the end, so the bound is tested before the character
  // is read.
  return last < path.data() + path.size() && *last == '.';
}

}  // namespace

int ReadFileStatus(int dir_fd, const char* name, unsigned facts, bool follow_links,
                   FileStatus& status) {
  // Cleared first, so that a failure leaves no facts of an earlier file behind.
  status = FileStatus{};
  struct statx stx;
  const int flags = follow_links ? 0 : AT_SYMLINK_NOFOLLOW;
  if (::statx(dir_fd, name, flags, StatxMask(facts), &stx) != 0) return errno;
  if ((facts & kStatusType) && (stx.stx_mask & STATX_TYPE)) status.is_dir = S_ISDIR(stx.stx_mode);
  if (facts & kStatusSize) status.size = static_cast<int64_t>(stx.stx_size);
  if (facts & kStatusCreationTime) {
    status.creation_time = FileTimeOf((stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_ctime);
  }
  if (facts & kStatusLastWriteTime) status.last_write_time = FileTimeOf(stx.stx_mtime);
  // statx counts in units of 512 bytes whatever the file system's block size: 8 blocks are 4096
  // bytes.
  if (facts & kStatusAllocated) status.allocated_size = static_cast<int64_t>(stx.stx_blocks) * 512;
  if (facts & kStatusIdentity) {
    status.inode = stx.stx_ino;
    status.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    status.links = stx.stx_nlink;
    status.mode = stx.stx_mode;
    status.uid = stx.stx_uid;
    status.gid = stx.stx_gid;
  }
  if (facts & kStatusAttributes) {
    // Judged by the owner's write bit alone, not by what this process may do: mode 0444 is
    // read-only, 0644 is not.
    status.read_only = (stx.stx_mask & STATX_MODE) && (stx.stx_mode & S_IWUSR) == 0;
    // The attributes mask tells whether the file system reports compression at all; where it does
    // not, the file counts as uncompressed.
    status.compressed = (stx.stx_attributes_mask & STATX_ATTR_COMPRESSED) &&
                        (stx.stx_attributes & STATX_ATTR_COMPRESSED);
    const bool is_dir = (stx.stx_mask & STATX_MODE) && S_ISDIR(stx.stx_mode);
    status.attributes = (is_dir ? kFileAttributeDirectory : 0) |
                        (IsDotName(name) ? kFileAttributeHidden : 0) |
                        (status.read_only ? kFileAttributeReadOnly : 0) |
                        (status.compressed ? kFileAttributeCompressed : 0);
  }
  return 0;
}

}  // namespace kesh
