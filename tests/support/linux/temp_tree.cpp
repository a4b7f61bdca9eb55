/*
 * Builds folders and files on the real disk for tests and clears them away. A TempDir makes a
 * uniquely named folder and hands out paths below it as strings, which the other helpers take;
 * those that write files make missing parents first. When the TempDir ends, RemoveEntry deletes
 * the tree and ignores failures, since a destructor must not throw. ToCodePage touches no files
 * and only converts text.
 */
#include "support/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kesh::test_support {

namespace fs = std::filesystem;

namespace {

// Removes the entry name of the folder open as dir_fd, with everything below it. Each folder is
// read through its own descriptor, so a tree nested past PATH_MAX goes too, and each gets back the
// rights a test may have taken away before it is emptied.
void RemoveEntry(int dir_fd, const char* name) {
  // Files and links are gone after this call. It fails for a folder, which is emptied below first.
  if (::unlinkat(dir_fd, name, 0) == 0) return;
  ::fchmodat(dir_fd, name, S_IRWXU, 0);
  // With O_NOFOLLOW a link is never entered, so nothing outside the tree is deleted.
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // From here the stream owns fd and closedir closes it; only when fdopendir fails must it be
  // closed by hand. The recursion uses fd, so closedir comes after it.
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  // The names are taken first: removing entries while the folder is read may skip some.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != "..") names.emplace_back(entry_name);
  }
  for (const std::string& entry_name : names) RemoveEntry(fd, entry_name.c_str());
  ::closedir(dir);
  ::unlinkat(dir_fd, name, AT_REMOVEDIR);
}

void MakeParentFolders(const std::string& path) {
  // A bare file name has an empty parent, and there is no folder to make.
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kesh-test-XXXXXX").string();
  // mkdtemp writes the chosen letters over the six X in place, so pattern then holds the real
  // path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() { RemoveEntry(AT_FDCWD, path_.c_str()); }

std::string TempDir::operator/(std::string_view relative) const {
  return path_ + "/" + std::string(relative);
}

void MakeFolder(const std::string& path) { fs::create_directories(path); }

void SetMtime(const std::string& path, std::time_t mtime) {
  // The first entry is the access time, the second the modification time.
  const timespec times[2] = {{mtime, 0}, {mtime, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("utimensat failed: " + path);
}

void MakeFile(const std::string& path, int64_t size, std::time_t mtime) {
  MakeParentFolders(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, size) != 0) throw std::runtime_error("cannot make " + path);
  ::close(fd);
  // Comes last, because making and resizing the file set its modification time to the present.
  SetMtime(path, mtime);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, std::string_view content) {
  MakeParentFolders(path);
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void WriteProgram(const std::string& path, std::string_view script) {
  WriteFile(path, script);
  // Replaces the rights left by WriteFile with 0700, so the script can be started directly.
  fs::permissions(path, fs::perms::owner_all);
}

std::string ToCodePage(std::string_view utf8, const char* code_page) {
  iconv_t cd = ::iconv_open(code_page, "UTF-8");
  std::string in(utf8);
  // Room to spare for the single-byte code pages: "Мир" has 6 bytes in UTF-8 and gets 28, of which
  // CP1251 uses 3. The return value is cut to the bytes used, 28 - 25.
  std::vector<char> out(in.size() * 2 + 16);
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t result = ::iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  ::iconv_close(cd);
  if (result == static_cast<size_t>(-1)) throw std::runtime_error("iconv failed");
  return std::string(out.data(), out.size() - out_left);
}

}  // namespace kesh::test_support
