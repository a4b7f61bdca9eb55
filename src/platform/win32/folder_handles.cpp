#include "platform/win32/folder_handles.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/win32/dword_pair.h"

namespace kesh::win32 {
namespace {

// Indexed by descriptor. A record outlives the close of its descriptor; it is trusted only while
// the descriptor still holds the record's handle.
std::mutex g_mutex;
std::vector<FolderRecord> g_records;

}  // namespace

int AdoptFolderHandle(HANDLE handle, std::wstring path) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_NOINHERIT);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
    return -1;
  }
  const std::lock_guard lock(g_mutex);
  if (g_records.size() <= static_cast<size_t>(fd)) g_records.resize(fd + 1);
  g_records[fd] = {handle, std::move(path), std::make_shared<ListedFacts>()};
  return fd;
}

bool FolderOf(int fd, FolderRecord& record) {
  const HANDLE handle = fd >= 0 ? reinterpret_cast<HANDLE>(::_get_osfhandle(fd)) : nullptr;
  const std::lock_guard lock(g_mutex);
  if (fd < 0 || static_cast<size_t>(fd) >= g_records.size() || handle == INVALID_HANDLE_VALUE ||
      g_records[fd].handle != handle) {
    errno = EBADF;
    return false;
  }
  record = g_records[fd];
  return true;
}

bool FolderPathOf(int fd, std::wstring& path) {
  FolderRecord record;
  if (!FolderOf(fd, record)) return false;
  path = std::move(record.path);
  return true;
}

FileStatus StatusFromFindData(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  FileStatus status;
  status.attributes = data.dwFileAttributes;
  status.is_dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  status.compressed = (data.dwFileAttributes & FILE_ATTRIBUTE_COMPRESSED) != 0;
  // A folder's own size is not kept by Windows; what a listing gives for one is meaningless.
  if (!status.is_dir)
    status.size = static_cast<int64_t>(JoinDwords(data.nFileSizeHigh, data.nFileSizeLow));
  // The listing tells no allocation and no identity: the size stands for the allocation, and the
  // mode holds the type bits alone (folder, link, regular file).
  status.allocated_size = status.size;
  status.links = 1;
  status.mode = status.is_dir                                            ? 0040000
                : (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? 0120000
                                                                         : 0100000;
  status.creation_time = FileTimeOf(data.ftCreationTime);
  status.last_write_time = FileTimeOf(data.ftLastWriteTime);
  return status;
}

}  // namespace kesh::win32
