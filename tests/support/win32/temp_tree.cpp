/*
 * Creates, fills, dates and deletes the files and folders that tests work on. Paths come in as
 * UTF-8 and mostly go through LongForm, so trees deeper than MAX_PATH can be built and removed.
 * MakeFile and WriteFile create the parent folders first; a folder that could not be made shows up
 * when the file itself fails to open. A TempDir owns its folder and deletes the tree below it at
 * the end of its life.
 */
#include "support/temp_tree.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "support/win32/wide.h"

namespace kesh::test_support {

namespace {

std::wstring LongForm(const std::string& path) {
  const std::wstring wide = Wide(path);
  std::wstring full(32768, L'\0');
  const DWORD length =
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length);
  return full.starts_with(L"\\\\") ? full : L"\\\\?\\" + full;
}

// Deletes what it can and reports no failure; a missing path is nothing to do. The attributes are
// reset first because a read-only file cannot be deleted.
void RemoveTree(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(path.c_str(),
                       FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
  // A link to a folder is removed as an entry and not listed, so nothing outside the tree is
  // deleted through it.
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // DeleteFileW refuses folder links; RemoveDirectoryW takes those.
    if (!::DeleteFileW(path.c_str())) ::RemoveDirectoryW(path.c_str());
    return;
  }
  // The names are collected and the search closed before anything is deleted, so no search handle
  // stays open on a folder during the recursion.
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  const HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
  }
  for (const std::wstring& name : names) RemoveTree(path + L"\\" + name);
  ::RemoveDirectoryW(path.c_str());
}

// Creates each level from the top down. Results are ignored, since a level that already exists
// also makes the call fail.
void MakeFolders(const std::wstring& long_path) {
  // In \\?\C:\a\b the drive's backslash has index 6, so the search from 7 finds the one after a,
  // and \\?\C:\a is the first folder made.
  const size_t start = long_path.find(L'\\', 7);  // past "\\?\C:\"
  for (size_t end = start; end != std::wstring::npos; end = long_path.find(L'\\', end + 1))
    ::CreateDirectoryW(long_path.substr(0, end).c_str(), nullptr);
  ::CreateDirectoryW(long_path.c_str(), nullptr);
}

void MakeParentFolders(const std::wstring& long_path) {
  MakeFolders(long_path.substr(0, long_path.find_last_of(L"\\/")));
}

// FILETIME counts units of 100 ns from 1601, which lies 11,644,473,600 seconds before 1970.
// Earlier times work too, because the unsigned sum wraps back: -1 gives 11,644,473,599 seconds.
FILETIME FileTimeOf(std::time_t time) {
  const uint64_t value = (static_cast<uint64_t>(time) + 11'644'473'600ULL) * 10'000'000ULL;
  return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

HANDLE OpenForWriting(const std::wstring& path, DWORD disposition) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Utf8(path));
  return file;
}

}  // namespace

TempDir::TempDir() {
  // The process id keeps parallel test programs apart, the counter the objects within one. A
  // folder left over under the same name raises an error and is not reused.
  static std::atomic<unsigned> counter{0};
  wchar_t folder[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, folder);
  const std::wstring path = std::wstring(folder) + L"kesh-test-" +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(counter++);
  if (!::CreateDirectoryW(path.c_str(), nullptr)) throw std::runtime_error("no temporary folder");
  path_ = Utf8(path);
}

TempDir::~TempDir() { RemoveTree(LongForm(path_)); }

std::string TempDir::operator/(std::string_view relative) const {
  std::string path = path_ + "\\" + std::string(relative);
  // Starts after the base path, so only the part the caller gave is changed.
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(path_.size()), path.end(), '/', '\\');
  return path;
}

void MakeFolder(const std::string& path) { MakeFolders(LongForm(path)); }

void SetMtime(const std::string& path, std::time_t mtime) {
  // Backup semantics are needed to open a folder, and the reparse flag makes a link's own time
  // change instead of its target's.
  const HANDLE file = ::CreateFileW(
      LongForm(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const FILETIME time = FileTimeOf(mtime);
  // The null leaves the creation time as it is; access and write time both become mtime.
  const bool set = file != INVALID_HANDLE_VALUE && ::SetFileTime(file, nullptr, &time, &time);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  if (!set) throw std::runtime_error("cannot set the time of " + path);
}

void MakeFile(const std::string& path, int64_t size, std::time_t mtime) {
  const std::wstring long_path = LongForm(path);
  MakeParentFolders(long_path);
  const HANDLE file = OpenForWriting(long_path, CREATE_ALWAYS);
  LARGE_INTEGER end;
  end.QuadPart = size;
  // Moves the end of the file without writing content, so large sizes need no buffer.
  const bool sized = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
  ::CloseHandle(file);
  if (!sized) throw std::runtime_error("cannot size " + path);
  // Comes last, because creating and sizing the file sets its write time to the present.
  SetMtime(path, mtime);
}

std::string ReadFile(const std::string& path) {
  const HANDLE file = ::CreateFileW(LongForm(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  std::string content;
  // A file that cannot be opened reads as empty, which the caller cannot tell from an empty file.
  if (file == INVALID_HANDLE_VALUE) return content;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    content.append(buffer, got);
  ::CloseHandle(file);
  return content;
}

void WriteFile(const std::string& path, std::string_view content) {
  const std::wstring long_path = LongForm(path);
  MakeParentFolders(long_path);
  const HANDLE file = OpenForWriting(long_path, CREATE_ALWAYS);
  DWORD written = 0;
  const bool whole =
      ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  ::CloseHandle(file);
  if (!whole) throw std::runtime_error("cannot write " + path);
}

void WriteProgram(const std::string& path, std::string_view script) { WriteFile(path, script); }

std::string ToCodePage(std::string_view utf8, const char* code_page) {
  // Any name other than CP866 selects 1251.
  const UINT number = std::string_view(code_page) == "CP866" ? 866 : 1251;
  const std::wstring wide = Wide(utf8);
  std::string bytes(wide.size() * 2 + 1, '\0');
  const int length =
      ::WideCharToMultiByte(number, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(length > 0 ? length : 0);
  return bytes;
}

}  // namespace kesh::test_support
