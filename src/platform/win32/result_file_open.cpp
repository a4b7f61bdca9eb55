#include "platform/result_file_open.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/errno_text.h"
#include "platform/win32/system_error_text.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A binary descriptor that owns the handle; -1 with errno set (the handle closed) when the C
// runtime has no descriptor left.
int DescriptorOf(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

std::wstring SystemPathOf(const std::string& name) {
  return win32::LongPathOf(win32::WideFromUtf8(name));
}

}  // namespace

// An existing file is opened and emptied rather than created anew, so that a hidden one (every
// name that begins with "." under Wine) is written like any other: CREATE_ALWAYS refuses those.
// Others may read it meanwhile, but not write it or delete it: a second build into the same file
// is refused.
int OpenResultFile(const std::string& name, std::string& reason) {
  const std::wstring path = SystemPathOf(name);
  win32::UniqueHandle file(path.empty() ? INVALID_HANDLE_VALUE
                                        : ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                                        FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file && ::GetLastError() == ERROR_SHARING_VIOLATION) {
    reason = "файл-результат открыт другой программой";
    return -1;
  }
  if (!file || (::GetFileType(file.get()) == FILE_TYPE_DISK && !::SetEndOfFile(file.get()))) {
    reason = path.empty() ? ErrnoText(ENOENT) : win32::SystemErrorText(::GetLastError());
    return -1;
  }
  const int fd = DescriptorOf(file.Release(), _O_WRONLY);
  if (fd < 0) reason = ErrnoText(errno);
  return fd;
}

int CutResultFileAt(int fd, uint64_t length) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE || ::GetFileType(file) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file, &size)) return win32::ErrnoFromWin32(::GetLastError());
  if (static_cast<uint64_t>(size.QuadPart) <= length) return 0;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file))
    return win32::ErrnoFromWin32(::GetLastError());
  return 0;
}

int OpenFileForReading(const std::string& name) {
  const std::wstring path = SystemPathOf(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  // Folders open too (the flag is needed for them), so that one is told apart from a locked file.
  win32::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return win32::FailWithLastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileInformationByHandle(file.get(), &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return -1;
  }
  return DescriptorOf(file.Release(), _O_RDONLY);
}

}  // namespace kesh
