// The Windows side of folder descriptors (folder_open.h): each is a C runtime descriptor that owns
// the folder's handle, and this table keeps the folder's long path beside it, for the calls that
// take paths (FindFirstFileExW, CreateFileW). Descriptors are used from any thread.
#pragma once

#include <windows.h>

#include <string>

namespace kesh::win32 {

// Wraps the open folder handle into a descriptor that owns it and records the folder's long path
// (LongPathOf form). Returns the descriptor, or -1 with errno set (the handle is then closed).
int AdoptFolderHandle(HANDLE handle, std::wstring path);

// The long path of the folder open as fd; false (errno EBADF) when fd is no folder descriptor.
bool FolderPathOf(int fd, std::wstring& path);

}  // namespace kesh::win32
