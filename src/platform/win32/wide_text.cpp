/*
 * Converts names between UTF-8 and UTF-16, maps error codes between Windows and errno, and builds
 * paths for the wide calls. The two text conversions are a matched pair: a lone surrogate is
 * written as three bytes and has to be recognised again before ordinary decoding, so a change to
 * one side needs the same change to the other. Both error lookups scan one table from the top, and
 * the order of rows that share an errno value decides what the reverse lookup returns.
 */
#include "platform/win32/wide_text.h"

#include <cerrno>

#include "platform/utf8.h"

namespace kesh::win32 {
namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code point of a three-byte sequence at pos that encodes a surrogate (ED A0..BF xx), or 0.
char32_t EncodedSurrogateAt(std::string_view utf8, size_t pos) {
  if (pos + 2 >= utf8.size() || static_cast<unsigned char>(utf8[pos]) != 0xED) return 0;
  const auto second = static_cast<unsigned char>(utf8[pos + 1]);
  const auto third = static_cast<unsigned char>(utf8[pos + 2]);
  if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) return 0;
  // ED A0 80 gives 0xD000 | 0x800 | 0 = 0xD800, and ED BF BF gives 0xDFFF, the two ends of the
  // surrogate range.
  return 0xD000 | ((second & 0x3F) << 6) | (third & 0x3F);
}

// A code from 0x10000 up takes two units with ten bits in each: 0x1F600 leaves 0xF600, which
// splits into 0x3D and 0x200 and gives D83D DE00.
void AppendUnits(char32_t code, std::wstring& wide) {
  if (code >= 0x10000) {
    wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    wide += static_cast<wchar_t>(code);
  }
}

// ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers lack.
constexpr DWORD kDirectoryNotSupported = 336;

// Each Windows error code with the errno value that stands closest to it. The first code of an
// errno value is the one whose message that value shows.
struct ErrorPair {
  DWORD code;
  int error;
};
constexpr ErrorPair kErrorPairs[] = {
    {ERROR_PATH_NOT_FOUND, ENOENT},  // true of a missing folder as of a missing file
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DIRECTORY, ENOTDIR},
    {kDirectoryNotSupported, EISDIR},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_NOT_READY, EAGAIN},
    {ERROR_IO_DEVICE, EIO},
};

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      wide += static_cast<wchar_t>(byte);
      ++pos;
    } else if (const char32_t surrogate = EncodedSurrogateAt(utf8, pos); surrogate != 0) {
      wide += static_cast<wchar_t>(surrogate);
      pos += 3;
    } else {
      const Utf8Char character = DecodeUtf8(utf8, pos);
      // Bytes that are not valid UTF-8 turn into U+FFFD, so a text holding them does not convert
      // back unchanged.
      AppendUnits(IsInvalidByte(character.code) ? 0xFFFD : character.code, wide);
      pos += character.length;
    }
  }
  return wide;
}

void AppendUtf8FromWide(std::wstring_view wide, std::string& utf8) {
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t unit = wide[i];
    if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00), utf8);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // The unit D800 becomes ED A0 80, the form EncodedSurrogateAt looks for.
      utf8 += static_cast<char>(0xE0 | (unit >> 12));
      utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      AppendUtf8(unit, utf8);
    }
  }
}

std::string Utf8FromWide(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  AppendUtf8FromWide(wide, utf8);
  return utf8;
}

int ErrnoFromWin32(DWORD error) {
  if (error == ERROR_SUCCESS) return 0;
  for (const ErrorPair& pair : kErrorPairs) {
    if (pair.code == error) return pair.error;
  }
  return EIO;
}

// Not an exact inverse of ErrnoFromWin32: ERROR_FILE_NOT_FOUND becomes ENOENT, which comes back as
// ERROR_PATH_NOT_FOUND, the first row with that value.
DWORD Win32FromErrno(int error) {
  for (const ErrorPair& pair : kErrorPairs) {
    if (pair.error == error) return pair.code;
  }
  return ERROR_SUCCESS;
}

// Call it directly after the failed system call, since another call may replace the last error.
int FailWithLastError() {
  errno = ErrnoFromWin32(::GetLastError());
  return -1;
}

std::wstring LongPathOf(std::wstring_view path) {
  const std::wstring given(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return {};
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    // When the buffer is too small, the call returns the size it needs, terminator included; the
    // loop asks again because the current folder may change in between.
    full.resize(length);
  }
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  // \\server\share\a becomes \\?\UNC\server\share\a: the two leading backslashes give way to the
  // prefix.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring ChildPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  if (!path.ends_with(L'\\')) path += L'\\';
  path.append(name);
  return path;
}

}  // namespace kesh::win32
