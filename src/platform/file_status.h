// The facts of one file-system entry that a report can show, read with statx asking only for
// what is wanted. Symbolic links are looked at themselves unless asked to follow them.
#pragma once

#include <cstdint>

namespace kesh {

// The facts ReadFileStatus can be asked for, as bits.
inline constexpr unsigned kStatusType = 1u << 0;
inline constexpr unsigned kStatusSize = 1u << 1;
inline constexpr unsigned kStatusCreationTime = 1u << 2;
inline constexpr unsigned kStatusLastWriteTime = 1u << 3;
inline constexpr unsigned kStatusAttributes = 1u << 4;  // read-only and compressed

// Facts not asked for keep their zero values.
struct FileStatus {
  bool is_dir = false;
  bool read_only = false;   // the owner's write bit is clear
  bool compressed = false;  // the file system keeps the entry compressed
  int64_t size = 0;
  uint64_t creation_time = 0;    // file time: the birth time where kept, else the status change
  uint64_t last_write_time = 0;  // file time of the last modification
};

// Reads the facts (kStatus* bits) of name relative to the folder open as dir_fd (or
// AT_FDCWD). Returns 0, or the errno value of the failure.
int ReadFileStatus(int dir_fd, const char* name, unsigned facts, bool follow_links,
                   FileStatus& status);

}  // namespace kesh
