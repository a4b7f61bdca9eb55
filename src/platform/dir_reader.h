// Raw reading of a folder's entries into one reused buffer: no allocation per folder or per entry,
// and no PATH_MAX limit, since the folder is given as an open descriptor (folder_open.h).
//
// On Linux the entries come from getdents64. On Windows from FindFirstFileExW over the folder's
// path (in its "\\?\" form), one large fetch at a time; there the listing also gives each entry's
// attributes, size and times: the entry carries them, and ReadFileStatus answers for the entries
// listed from a folder descriptor from them, without asking the file system again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file_status.h"

namespace kesh {

// DirEntry::type values, the DT_* numbers of Linux.
inline constexpr unsigned char kEntryTypeUnknown = 0;
inline constexpr unsigned char kEntryTypeDir = 4;
inline constexpr unsigned char kEntryTypeFile = 8;
inline constexpr unsigned char kEntryTypeLink = 10;  // Windows: any reparse point

// One entry as the folder listing gives it; valid until the reader reads again.
struct DirEntry {
  std::string_view name;  // raw bytes (Windows: UTF-8); name.data() is followed by a NUL byte
  uint64_t inode = 0;     // Windows: 0, the listing gives no file numbers
  unsigned char type =
      0;  // a DT_* value (kEntryType*); DT_UNKNOWN when the file system does not say
  // The kFileAttribute* bits the listing tells: on Windows all of them; on Linux hidden for a name
  // that begins with ".".
  uint32_t attributes = 0;
  // Windows: every fact of the entry as the listing gave it (KeepFacts takes those wanted); null
  // on Linux, where ReadFileStatus reads them.
  const FileStatus* status = nullptr;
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

  // The size of Linux's buffer of records; Windows fetches as many entries as it chooses.
  static constexpr size_t kDefaultBufferBytes = 256 * 1024;

 private:
  // The system's side of a listing: on Linux the folder and the buffer of the records read from
  // it; on Windows the find handle and the current entry.
  struct Listing;

  std::unique_ptr<Listing, void (*)(Listing*)> listing_{nullptr, nullptr};
  int error_ = 0;
};

}  // namespace kesh
