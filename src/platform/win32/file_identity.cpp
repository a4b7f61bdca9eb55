/*
 * Tells whether names, descriptors and folder entries denote the same file by comparing volume
 * serial number and file index, which do not depend on how a path is spelled. FileIdentityOf takes
 * the identity of an open file along with its listed name. EntryIsFile tests folder entries
 * against such an identity, using the name to reject entries without opening them.
 */
#include "platform/file_identity.h"

#include <io.h>

#include <string_view>

#include "platform/win32/dword_pair.h"
#include "platform/win32/folder_handles.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {
      info.dwVolumeSerialNumber, win32::JoinDwords(info.nFileIndexHigh, info.nFileIndexLow), {}};
}

// The last name of the file's final path, as its folder lists it (the long name, in its case).
std::string ListedNameOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // On success the length excludes the terminating null; for a short buffer it is the size
    // needed, null included. A 300-character path first returns 301, and the retry with 301 units
    // returns 300, which is smaller and ends the loop.
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length);
  }
  return win32::Utf8FromWide(std::wstring_view(path).substr(path.find_last_of(L'\\') + 1));
}

// Names as NTFS compares them: each UTF-16 unit upper-cased alone.
bool SameNameNoCase(std::string_view a, std::string_view b) {
  const std::wstring wide_a = win32::WideFromUtf8(a);
  const std::wstring wide_b = win32::WideFromUtf8(b);
  return ::CompareStringOrdinal(wide_a.data(), static_cast<int>(wide_a.size()), wide_b.data(),
                                static_cast<int>(wide_b.size()), TRUE) == CSTR_EQUAL;
}

// The identity of the file a name opens; false when it cannot be told.
bool IdentityOfName(const std::string& name, FileIdentity& identity) {
  const std::wstring path = win32::LongPathOf(win32::WideFromUtf8(name));
  if (path.empty()) return false;
  // Without FILE_FLAG_OPEN_REPARSE_POINT a link is followed to its target; backup semantics let
  // folders be opened too.
  const win32::UniqueHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                               nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !::GetFileInformationByHandle(file.get(), &info)) return false;
  identity = IdentityOf(info);
  return true;
}

}  // namespace

bool NameOneFile(const std::string& a, const std::string& b) {
  FileIdentity first, second;
  return IdentityOfName(a, first) && IdentityOfName(b, second) && first.volume == second.volume &&
         first.index == second.index;
}

bool FileIdentityOf(int fd, FileIdentity& identity) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info;
  // Pipes, consoles and folders are refused, and identity is then left untouched.
  if (file == INVALID_HANDLE_VALUE || ::GetFileType(file) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  identity = IdentityOf(info);
  identity.name = ListedNameOf(file);
  return true;
}

bool EntryIsFile(int dir_fd, const DirEntry& entry, const FileIdentity& identity) {
  // An empty name means that it could not be found out, so volume and index alone decide. With a
  // name, another hard link to the same file under a different name does not match.
  if (!identity.name.empty() && !SameNameNoCase(entry.name, identity.name)) return false;
  std::wstring folder;
  if (!win32::FolderPathOf(dir_fd, folder)) return false;
  // The entry itself is opened, so a symbolic link to the file is not taken for the file.
  const win32::UniqueHandle file(
      ::CreateFileW(win32::ChildPath(folder, win32::WideFromUtf8(entry.name)).c_str(),
                    FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !::GetFileInformationByHandle(file.get(), &info)) return false;
  const FileIdentity found = IdentityOf(info);
  return found.volume == identity.volume && found.index == identity.index;
}

}  // namespace kesh
