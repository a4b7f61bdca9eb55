/*
 * Answers POSIX-style calls through the platform's folder calls and path conversion.
 * ScanExclusionKeyOf stores a file's identity in a shared list under a mutex, and fstatat later
 * compares an entry with that list, so the key must be made before the file is looked up.
 */
#include "platform/win32/posix_names.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/file_identity.h"
#include "platform/folder_open.h"
#include "platform/win32/wide_text.h"

namespace {

// The identities that ScanExclusionKeyOf gave keys for; the key of each is its position + 1.
std::mutex g_mutex;
std::vector<kesh::FileIdentity> g_excluded;

}  // namespace

namespace kesh {

ScanExclusionKey ScanExclusionKeyOf(const FileIdentity& identity) {
  const std::lock_guard lock(g_mutex);
  for (size_t i = 0; i < g_excluded.size(); ++i) {
    if (g_excluded[i].volume == identity.volume && g_excluded[i].index == identity.index)
      return {i + 1, 0};
  }
  // Entries are never removed or reordered, as that would change the meaning of keys already given
  // out.
  g_excluded.push_back(identity);
  return {g_excluded.size(), 0};
}

}  // namespace kesh

int kesh_open_folder(const char* path, int) { return kesh::OpenFolder(path); }

int openat(int dir_fd, const char* name, int) { return kesh::OpenSubfolder(dir_fd, name); }

// Works on the text of the path: links are not followed and a missing file is no error. A caller's
// own buffer must hold the whole result and its terminator.
char* realpath(const char* path, char* resolved) {
  const std::wstring full = kesh::win32::LongPathOf(kesh::win32::WideFromUtf8(path));
  if (full.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  const std::string utf8 = kesh::win32::Utf8FromWide(full);
  if (resolved == nullptr) resolved = static_cast<char*>(std::malloc(utf8.size() + 1));
  if (resolved != nullptr) std::memcpy(resolved, utf8.c_str(), utf8.size() + 1);
  return resolved;
}

int fstatat(int dir_fd, const char* name, struct stat* st, int) {
  *st = {};
  st->st_mode = _S_IFREG;
  const kesh::DirEntry entry{name, 0, kesh::kEntryTypeFile, 0};
  const std::lock_guard lock(g_mutex);
  for (size_t i = 0; i < g_excluded.size(); ++i) {
    if (kesh::EntryIsFile(dir_fd, entry, g_excluded[i])) st->st_dev = static_cast<_dev_t>(i + 1);
  }
  return 0;
}
