#include "platform/program_paths.h"

#include "platform/paths.h"
#include "platform/win32/wide_text.h"

namespace kesh {

std::string ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
  return win32::Utf8FromWide(path);
}

// The program's files (the style sheet, the help file) lie beside it, wherever it was copied to.
std::string ProgramFolder(std::string_view) { return AddBackslash(ExtractFileDir(ProgramFile())); }

std::string ProgramDataFolder() { return ProgramFolder("share/kesharborix"); }

std::string CurrentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring path(size, L'\0');
  const DWORD length = size == 0 ? 0 : ::GetCurrentDirectoryW(size, path.data());
  if (length == 0 || length >= size) return ".";
  path.resize(length);
  return win32::Utf8FromWide(path);
}

// Long paths open as they are (the \\?\ form).
std::string OpenablePath(const std::string& path) { return path; }

}  // namespace kesh
