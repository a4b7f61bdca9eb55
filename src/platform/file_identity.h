// Which file is which, as the file system tells files apart: the scan leaves the result file out
// of the report however the user named it (a relative path, a link, Windows: a short name).
#pragma once

#include <cstdint>
#include <string>

#include "platform/dir_reader.h"

namespace kesh {

struct FileIdentity {
  uint64_t volume = 0;  // the device number (Windows: the volume serial number)
  uint64_t index = 0;   // the inode number (Windows: the file index)
  // Windows: the file's own name as its folder lists it, which entries are compared with before
  // their identity is read (the listing gives no file numbers); empty on Linux.
  std::string name;
};

// The identity of the regular file open as fd; false for anything else (a pipe, a terminal, a
// device) and when it cannot be told.
bool RegularFileIdentity(int fd, FileIdentity& identity);

// Whether the entry, just read from the folder open as dir_fd, is the file of that identity; a
// link is looked at itself.
bool EntryIsFile(int dir_fd, const DirEntry& entry, const FileIdentity& identity);

}  // namespace kesh
