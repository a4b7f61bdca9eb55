#include "platform/win32/folder_handles.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace kesh::win32 {
namespace {

struct FolderRecord {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring path;
};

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
  g_records[fd] = {handle, std::move(path)};
  return fd;
}

bool FolderPathOf(int fd, std::wstring& path) {
  const HANDLE handle = fd >= 0 ? reinterpret_cast<HANDLE>(::_get_osfhandle(fd)) : nullptr;
  const std::lock_guard lock(g_mutex);
  if (fd < 0 || static_cast<size_t>(fd) >= g_records.size() || handle == INVALID_HANDLE_VALUE ||
      g_records[fd].handle != handle) {
    errno = EBADF;
    return false;
  }
  path = g_records[fd].path;
  return true;
}

}  // namespace kesh::win32
