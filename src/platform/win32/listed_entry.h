// The facts of the entry that a DirReader read last on this thread, kept so that ReadFileStatus
// answers for it without asking the file system again (the listing gave them all).
#pragma once

#include <windows.h>

#include <string>

#include "platform/file_status.h"

namespace kesh::win32 {

struct ListedEntry {
  int dir_fd = -1;    // -1 when there is none
  std::string name;   // UTF-8
  FileStatus status;  // every fact filled in
};

// This thread's entry read last.
ListedEntry& LastListedEntry();

// The facts of an entry from what the listing or GetFileAttributesExW gives.
FileStatus StatusFromFindData(const WIN32_FILE_ATTRIBUTE_DATA& data);

}  // namespace kesh::win32
