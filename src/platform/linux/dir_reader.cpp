#include "platform/dir_reader.h"

#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_status.h"

namespace kesh {

static_assert(kEntryTypeUnknown == DT_UNKNOWN && kEntryTypeDir == DT_DIR &&
              kEntryTypeFile == DT_REG);

namespace {

// The fixed head of one record of getdents64, followed by the NUL-terminated name.
struct RecordHead {
  uint64_t inode;
  int64_t next_offset;
  uint16_t length;
  unsigned char type;
};
constexpr size_t kNameOffset = offsetof(RecordHead, type) + 1;

}  // namespace

struct DirReader::Listing {
  explicit Listing(size_t buffer_bytes)
      : buffer((buffer_bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t)) {}

  // Reads the next records into the buffer; false at the end of the folder or with error set.
  bool Refill(int& error) {
    for (;;) {
      const ssize_t got = ::getdents64(fd, buffer.data(), buffer.size() * sizeof(uint64_t));
      if (got > 0) {
        filled = static_cast<size_t>(got);
        offset = 0;
        return true;
      }
      filled = offset = 0;
      if (got == 0) return false;
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
  }

  std::vector<uint64_t> buffer;  // 8-byte aligned, as the kernel's records are
  size_t filled = 0;
  size_t offset = 0;
  int fd = -1;
};

DirReader::DirReader(size_t buffer_bytes)
    : listing_(new Listing(buffer_bytes), [](Listing* listing) { delete listing; }) {}

void DirReader::Start(int fd) {
  listing_->fd = fd;
  listing_->filled = 0;
  listing_->offset = 0;
  error_ = 0;
}

bool DirReader::Next(DirEntry& entry) {
  Listing& listing = *listing_;
  if (listing.offset >= listing.filled && !listing.Refill(error_)) return false;
  const char* record = reinterpret_cast<const char*>(listing.buffer.data()) + listing.offset;
  RecordHead head;
  std::memcpy(&head, record, sizeof(head));
  listing.offset += head.length;
  const char* name = record + kNameOffset;
  entry.name = std::string_view(name, std::strlen(name));
  entry.inode = head.inode;
  entry.type = head.type;
  entry.attributes = name[0] == '.' ? kFileAttributeHidden : 0;
  return true;
}

}  // namespace kesh
