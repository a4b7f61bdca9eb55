#include "settings/linux/settings_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kesh {
namespace {

// The temporary file of a replace is named after the file, this text and six letters or digits,
// as mkostemp fills them in: a form no one gives a copy of their own.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporaryRandomLength = 6;

// The most a file read whole may hold.
constexpr size_t kMostBytes = size_t{256} << 20;

bool IsAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// The file that path names after following symbolic links; path itself when it is no link or its
// target does not exist yet.
std::string ResolvedTarget(const std::string& path) {
  struct stat link_status;
  if (::lstat(path.c_str(), &link_status) != 0 || !S_ISLNK(link_status.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  return target ? std::string(target.get()) : path;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, int* error) {
  bytes.clear();
  const auto unreadable = [&] {
    if (error != nullptr) *error = errno;
    return FileReadResult::kUnreadable;
  };
  // Never waiting: neither for the writer of a FIFO to come nor for its bytes.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return errno == ENOENT || errno == ENOTDIR ? FileReadResult::kMissing : unreadable();
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) return FileReadResult::kRead;
    if (count < 0) {
      if (errno == EINTR) continue;
      return unreadable();
    }
    if (bytes.size() + static_cast<size_t>(count) > kMostBytes) {
      errno = EFBIG;  // no file of settings; a device that never ends (/dev/zero)
      return unreadable();
    }
    bytes.append(buffer, static_cast<size_t>(count));
  }
}

bool MakeFolderOf(const std::string& path, std::vector<std::string>* created) {
  const std::string folder = FolderOf(path);
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) == 0) {
      if (created != nullptr) created->push_back(part);
    } else if (errno != EEXIST) {
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat status;
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

UniqueFd LockExclusively(const std::string& lock_path) {
  UniqueFd fd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd) return fd;
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return UniqueFd();
  }
  return fd;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
  const std::string target = ResolvedTarget(path);
  std::string temporary =
      target + std::string(kTemporaryInfix) + std::string(kTemporaryRandomLength, 'X');
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) return false;
  struct stat old_status;
  bool ok = true;
  if (::stat(target.c_str(), &old_status) == 0)
    ok = ::fchmod(fd.get(), old_status.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd.get(), text) && ::fdatasync(fd.get()) == 0;
  fd.Reset(-1);
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself is made durable by flushing the folder.
  UniqueFd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
  return true;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string target = ResolvedTarget(path);
  const std::string prefix = target.substr(target.rfind('/') + 1) + std::string(kTemporaryInfix);
  const auto is_temporary = [&](std::string_view name) {
    return name.size() == prefix.size() + kTemporaryRandomLength && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsAsciiLetterOrDigit);
  };
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (folder == nullptr) return;
  // The names are taken first: removing entries while the folder is read may skip some.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder))
    if (is_temporary(entry->d_name)) stale.emplace_back(entry->d_name);
  const int folder_fd = ::dirfd(folder);
  for (const std::string& name : stale) {
    struct stat status;
    if (::fstatat(folder_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
      ::unlinkat(folder_fd, name.c_str(), 0);
  }
  ::closedir(folder);
}

}  // namespace kesh
