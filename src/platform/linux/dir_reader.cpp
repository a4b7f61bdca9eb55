#include "platform/dir_reader.h"

#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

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

DirReader::DirReader(size_t buffer_bytes)
    : buffer_((buffer_bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t)) {}

void DirReader::Start(int fd) {
  fd_ = fd;
  filled_ = 0;
  offset_ = 0;
  error_ = 0;
}

bool DirReader::Refill() {
  for (;;) {
    const ssize_t got = ::getdents64(fd_, buffer_.data(), buffer_.size() * sizeof(uint64_t));
    if (got > 0) {
      filled_ = static_cast<size_t>(got);
      offset_ = 0;
      return true;
    }
    filled_ = offset_ = 0;
    if (got == 0) return false;
    if (errno == EINTR) continue;
    error_ = errno;
    return false;
  }
}

bool DirReader::Next(DirEntry& entry) {
  if (offset_ >= filled_ && !Refill()) return false;
  const char* record = reinterpret_cast<const char*>(buffer_.data()) + offset_;
  RecordHead head;
  std::memcpy(&head, record, sizeof(head));
  offset_ += head.length;
  const char* name = record + kNameOffset;
  entry.name = std::string_view(name, std::strlen(name));
  entry.inode = head.inode;
  entry.type = head.type;
  entry.attributes = name[0] == '.' ? kFileAttributeHidden : 0;
  return true;
}

}  // namespace kesh
