/*
 * Opens folders as descriptors and tells whether a folder is hidden. Both ways of opening meet in
 * OpenFolderAt, which checks the opened handle rather than the path, so the answer concerns the
 * very object opened. OpenFolder goes through links, while OpenSubfolder refuses them, so a
 * descent by subfolders does not enter a cycle through a junction.
 */
#include "platform/folder_open.h"

#include <cerrno>

#include "platform/win32/folder_handles.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the folder at the long path for listing; with follow_links false a reparse point is
// opened itself, and refused.
int OpenFolderAt(std::wstring path, bool follow_links) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  const DWORD flags =
      FILE_FLAG_BACKUP_SEMANTICS | (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  win32::UniqueHandle handle(::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                           kShareAll, nullptr, OPEN_EXISTING, flags, nullptr));
  if (!handle) return win32::FailWithLastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle.get(), &info)) return win32::FailWithLastError();
  // This test is needed beside the folder test because a junction carries the directory attribute
  // too and would pass that one.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT && !follow_links) {
    errno = ELOOP;
    return -1;
  }
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = ENOTDIR;
    return -1;
  }
  // AdoptFolderHandle closes the handle itself on failure, so ownership is given up before the
  // call.
  return win32::AdoptFolderHandle(handle.Release(), std::move(path));
}

}  // namespace

int OpenFolder(const std::string& path) {
  return OpenFolderAt(win32::LongPathOf(win32::WideFromUtf8(path)), true);
}

int OpenSubfolder(int parent_fd, const char* name) {
  std::wstring parent;
  if (!win32::FolderPathOf(parent_fd, parent)) return -1;
  return OpenFolderAt(win32::ChildPath(parent, win32::WideFromUtf8(name)), false);
}

bool IsHiddenFolder(const std::string& path) {
  const std::wstring wide = win32::LongPathOf(win32::WideFromUtf8(path));
  const DWORD attributes =
      wide.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without this comparison a path that does not
  // exist would count as hidden.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

}  // namespace kesh
