// The facts of one file-system entry that a report can show, read with statx asking only for
// what is wanted (Windows: from the folder listing, see dir_reader.h). Symbolic links (Windows:
// reparse points) are looked at themselves unless asked to follow them.
#pragma once

#include <cstdint>

namespace kesh {

// The dir_fd that resolves names against the process's current folder (AT_FDCWD on Linux).
inline constexpr int kCurrentFolderFd = -100;

// Windows file attribute bits, as reports show them.
inline constexpr uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr uint32_t kFileAttributeHidden = 0x02;
inline constexpr uint32_t kFileAttributeSystem = 0x04;
inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeArchive = 0x20;
inline constexpr uint32_t kFileAttributeCompressed = 0x800;

// The facts ReadFileStatus can be asked for, as bits.
inline constexpr unsigned kStatusType = 1u << 0;
inline constexpr unsigned kStatusSize = 1u << 1;
inline constexpr unsigned kStatusCreationTime = 1u << 2;
inline constexpr unsigned kStatusLastWriteTime = 1u << 3;
inline constexpr unsigned kStatusAttributes = 1u << 4;  // read-only, compressed, attributes
inline constexpr unsigned kStatusAllocated = 1u << 5;   // the bytes the entry takes on its device
// Which file it is and whose: inode, device, link count, mode, owner and group.
inline constexpr unsigned kStatusIdentity = 1u << 6;

// Facts not asked for keep their zero values.
struct FileStatus {
  bool is_dir = false;
  bool read_only = false;   // the owner's write bit is clear
  bool compressed = false;  // the file system keeps the entry compressed
  int64_t size = 0;
  uint64_t creation_time = 0;    // file time: the birth time where kept, else the status change
  uint64_t last_write_time = 0;  // file time of the last modification
  // The kFileAttribute* bits: on Windows as the system keeps them; on Linux directory, hidden for a
  // name that begins with ".", read-only and compressed as above.
  uint32_t attributes = 0;
  // Windows: the listing tells no allocation, so the size stands for it, and no identity.
  int64_t allocated_size = 0;
  uint64_t inode = 0;
  uint64_t device = 0;
  uint32_t links = 0;
  uint32_t mode = 0;  // the type and permission bits (st_mode)
  uint32_t uid = 0;
  uint32_t gid = 0;
};

// Only the facts (kStatus* bits) asked for of all, the others zero.
FileStatus KeepFacts(const FileStatus& all, unsigned facts);

// Reads the facts (kStatus* bits) of name relative to the folder open as dir_fd (or
// kCurrentFolderFd). Returns 0, or the errno value of the failure.
int ReadFileStatus(int dir_fd, const char* name, unsigned facts, bool follow_links,
                   FileStatus& status);

}  // namespace kesh
