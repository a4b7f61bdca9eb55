/*
 * Fills in the facts of a file named relative to an open folder or to the current one. When links
 * are not followed, an entry recorded by the folder's last listing is answered from that record
 * under its mutex; other requests ask the system. Results are 0 or an errno value, and status
 * holds its defaults after a failure.
 */
#include "platform/file_status.h"

#include <cerrno>
#include <string_view>

#include "platform/win32/folder_handles.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

// The facts of the file a path names, a link or junction followed to its target.
int ReadFollowed(const std::wstring& path, FileStatus& status) {
  const win32::UniqueHandle handle(::CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  // The error code is read while the handle is still owned, before closing it could overwrite the
  // code.
  if (!handle || !::GetFileInformationByHandle(handle.get(), &info))
    return win32::ErrnoFromWin32(::GetLastError());
  status =
      win32::StatusFromFindData({info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime,
                                 info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow});
  return 0;
}

}  // namespace

int ReadFileStatus(int dir_fd, const char* name, unsigned facts, bool follow_links,
                   FileStatus& status) {
  status = FileStatus{};
  std::wstring path;
  if (dir_fd == kCurrentFolderFd) {
    path = win32::LongPathOf(win32::WideFromUtf8(name));
    if (path.empty()) return ENOENT;
  } else {
    win32::FolderRecord folder;
    if (!win32::FolderOf(dir_fd, folder)) return EBADF;
    // The listing describes links themselves, so its facts do not serve a caller who wants the
    // target. The lookup compares exact UTF-8 bytes; a name in another case goes to the system.
    if (!follow_links) {
      const std::lock_guard lock(folder.facts->mutex);
      if (const auto listed = folder.facts->by_name.find(name);
          listed != folder.facts->by_name.end()) {
        status = KeepFacts(listed->second, facts);
        return 0;
      }
    }
    path = win32::ChildPath(folder.path, win32::WideFromUtf8(name));
  }
  FileStatus all;
  if (follow_links) {
    if (const int error = ReadFollowed(path, all); error != 0) return error;
  } else {
    // This call reports a link's own attributes, not its target's.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
      return win32::ErrnoFromWin32(::GetLastError());
    all = win32::StatusFromFindData(data);
  }
  status = KeepFacts(all, facts);
  return 0;
}

}  // namespace kesh
