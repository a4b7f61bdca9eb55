/*
 * Turns error numbers into messages. An errno value is first translated to a Windows code, whose
 * system message is tried in Russian and then in the system's own choice of language; strerror
 * answers when neither exists or the errno has no Windows code.
 */
#include "platform/errno_text.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/win32/system_error_text.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace win32 {
namespace {

struct LocalFreer {
  void operator()(wchar_t* text) const { ::LocalFree(text); }
};

// The message in that language (0: the system's own choice), trimmed; empty when it has none.
std::string MessageIn(DWORD code, DWORD language) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, code, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Takes ownership before the length check, so the buffer that FormatMessageW allocated is freed
  // on every return.
  const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
  if (length == 0) return {};
  std::wstring_view text(buffer, length);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.remove_suffix(1);
  // "Access is denied.\r\n" ends up as "Access is denied"; only one full stop is dropped.
  if (text.ends_with(L'.')) text.remove_suffix(1);
  return Utf8FromWide(text);
}

}  // namespace

std::string SystemErrorText(DWORD code) {
  for (const DWORD language : {DWORD{MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)}, DWORD{0}}) {
    std::string text = MessageIn(code, language);
    if (!text.empty()) return text;
  }
  return std::strerror(ErrnoFromWin32(code));
}

}  // namespace win32

std::string ErrnoText(int error) {
  if (error == 0) return {};
  const DWORD code = win32::Win32FromErrno(error);
  return code != ERROR_SUCCESS ? win32::SystemErrorText(code) : std::strerror(error);
}

}  // namespace kesh
