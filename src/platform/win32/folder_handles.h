// The Windows side of folder descriptors (folder_open.h): each is a C runtime descriptor that owns
// the folder's handle, and this table keeps the folder's long path beside it, for the calls that
// take paths (FindFirstFileExW, CreateFileW), and the facts its listing gave of each entry, so that
// ReadFileStatus answers for an entry listed there without asking the file system again, on
// whichever thread asks. Descriptors are used from any thread.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/file_status.h"

namespace kesh::win32 {

// The facts of the entries listed last from one folder descriptor, by name (UTF-8).
struct ListedFacts {
  std::mutex mutex;
  std::unordered_map<std::string, FileStatus> by_name;
};

struct FolderRecord {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring path;
  std::shared_ptr<ListedFacts> facts;
};

// Wraps the open folder handle into a descriptor that owns it and records the folder's long path
// (LongPathOf form). Returns the descriptor, or -1 with errno set (the handle is then closed).
int AdoptFolderHandle(HANDLE handle, std::wstring path);

// The record of the folder open as fd; false (errno EBADF) when fd is no folder descriptor.
bool FolderOf(int fd, FolderRecord& record);

// The long path of the folder open as fd; false (errno EBADF) when fd is no folder descriptor.
bool FolderPathOf(int fd, std::wstring& path);

// The facts of an entry from what a listing or GetFileAttributesExW gives.
FileStatus StatusFromFindData(const WIN32_FILE_ATTRIBUTE_DATA& data);

}  // namespace kesh::win32
