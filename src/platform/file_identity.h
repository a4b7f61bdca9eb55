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

// The identity of the file open as fd, whatever its type (a FIFO or a device is as much the result
// file as a regular file is); false for a folder and when it cannot be told. Windows: only files
// on a disk have one.
bool FileIdentityOf(int fd, FileIdentity& identity);

// Whether the names a and b, links followed, are one existing file (a hard link is the same file).
bool NameOneFile(const std::string& a, const std::string& b);

// Whether the entry, just read from the folder open as dir_fd, is the file of that identity; a
// link is looked at itself.
bool EntryIsFile(int dir_fd, const DirEntry& entry, const FileIdentity& identity);

}  // namespace kesh
