#include "platform/file_status.h"

#include <cerrno>
#include <string_view>

#include "platform/win32/folder_handles.h"
#include "platform/win32/listed_entry.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

uint64_t FileTimeOf(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Keeps only the facts asked for, as the Linux backend reads only those.
FileStatus Asked(const FileStatus& all, unsigned facts) {
  FileStatus status;
  if (facts & kStatusType) status.is_dir = all.is_dir;
  if (facts & kStatusSize) status.size = all.size;
  if (facts & kStatusCreationTime) status.creation_time = all.creation_time;
  if (facts & kStatusLastWriteTime) status.last_write_time = all.last_write_time;
  if (facts & kStatusAttributes) {
    status.read_only = all.read_only;
    status.compressed = all.compressed;
    status.attributes = all.attributes;
  }
  return status;
}

// The facts of the file a path names, a link or junction followed to its target.
int ReadFollowed(const std::wstring& path, FileStatus& status) {
  const win32::UniqueHandle handle(::CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!handle || !::GetFileInformationByHandle(handle.get(), &info))
    return win32::ErrnoFromWin32(::GetLastError());
  status =
      win32::StatusFromFindData({info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime,
                                 info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow});
  return 0;
}

}  // namespace

namespace win32 {

ListedEntry& LastListedEntry() {
  thread_local ListedEntry entry;
  return entry;
}

FileStatus StatusFromFindData(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  FileStatus status;
  status.attributes = data.dwFileAttributes;
  status.is_dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  status.compressed = (data.dwFileAttributes & FILE_ATTRIBUTE_COMPRESSED) != 0;
  // A folder's own size is not kept by Windows; what a listing gives for one is meaningless.
  if (!status.is_dir)
    status.size =
        static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  status.creation_time = FileTimeOf(data.ftCreationTime);
  status.last_write_time = FileTimeOf(data.ftLastWriteTime);
  return status;
}

}  // namespace win32

int ReadFileStatus(int dir_fd, const char* name, unsigned facts, bool follow_links,
                   FileStatus& status) {
  status = FileStatus{};
  const win32::ListedEntry& last = win32::LastListedEntry();
  if (!follow_links && last.dir_fd == dir_fd && last.name == name) {
    status = Asked(last.status, facts);
    return 0;
  }
  std::wstring path;
  if (dir_fd == kCurrentFolderFd) {
    path = win32::LongPathOf(win32::WideFromUtf8(name));
    if (path.empty()) return ENOENT;
  } else if (win32::FolderPathOf(dir_fd, path)) {
    path = win32::ChildPath(path, win32::WideFromUtf8(name));
  } else {
    return EBADF;
  }
  FileStatus all;
  if (follow_links) {
    if (const int error = ReadFollowed(path, all); error != 0) return error;
  } else {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
      return win32::ErrnoFromWin32(::GetLastError());
    all = win32::StatusFromFindData(data);
  }
  status = Asked(all, facts);
  return 0;
}

}  // namespace kesh
