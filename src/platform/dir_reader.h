// Raw reading of a folder's entries with getdents64 into one reused buffer: no allocation per
// folder or per entry, and no PATH_MAX limit, since the folder is given as an open descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kesh {

// One entry as the folder listing gives it; valid until the reader reads again.
struct DirEntry {
  std::string_view name;  // raw bytes; name.data() is followed by a NUL byte
  uint64_t inode = 0;
  unsigned char type = 0;  // a DT_* value; DT_UNKNOWN when the file system does not say
};

class DirReader {
 public:
  explicit DirReader(size_t buffer_bytes = kDefaultBufferBytes);

  // Starts reading the folder open as fd (which the reader does not own), from its start.
  void Start(int fd);
  // The next entry, "." and ".." included; false at the end of the folder or on a read error.
  bool Next(DirEntry& entry);
  // The errno value of the read that failed, or 0 when the folder was read to its end.
  int error() const { return error_; }

  static constexpr size_t kDefaultBufferBytes = 256 * 1024;

 private:
  bool Refill();

  std::vector<uint64_t> buffer_;  // 8-byte aligned, as the kernel's records are
  size_t filled_ = 0;
  size_t offset_ = 0;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace kesh
