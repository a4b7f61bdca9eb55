// What every Windows backend needs: UTF-16 texts for the wide system calls, errno values for the
// system's errors, and paths in the form that has no MAX_PATH limit.
//
// Names go between UTF-8 and UTF-16 losslessly: a lone surrogate, which a Windows file name may
// hold, becomes the three bytes that would encode its code point (as WTF-8 does), so a name read
// from a listing opens the same file again. Shown as text, those bytes count as invalid UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kesh::win32 {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
void AppendUtf8FromWide(std::wstring_view wide, std::string& utf8);

// The errno value that stands closest to a Windows error code (EIO for the unknown ones).
int ErrnoFromWin32(DWORD error);
// The Windows error code an errno value stands for, whose message tells it; ERROR_SUCCESS for the
// values no Windows error becomes.
DWORD Win32FromErrno(int error);
// ErrnoFromWin32(GetLastError()) stored in errno; returns -1 for the callers' convenience.
int FailWithLastError();

// The full path (relative ones resolved against the current folder, "/" made "\") with "\\?\" in
// front, or "\\?\UNC\" for a share; device paths ("\\.\", "\\?\") stay as they are. Empty when the
// path cannot be resolved.
std::wstring LongPathOf(std::wstring_view path);

// folder followed by "\" and name (no second "\" after a root's).
std::wstring ChildPath(std::wstring_view folder, std::wstring_view name);

// Closes a handle when it goes.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~UniqueHandle() {
    if (*this) ::CloseHandle(handle_);
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace kesh::win32
