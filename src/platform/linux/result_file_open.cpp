#include "platform/result_file_open.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.h"

namespace kesh {

namespace {

// Clears O_NONBLOCK, so the writes (or reads) of a descriptor opened without waiting wait as
// usual; false with errno set when it cannot.
bool MakeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Not emptied on opening: the report is written over the old one and the rest cut at the end.
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

int Fail(int error, std::string& reason) {
  reason = std::strerror(error);
  return -1;
}

// The open failed with ENXIO: for a FIFO that means nobody has it open for reading.
int FailNoReader(const std::string& path, std::string& reason) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode)) return Fail(ENXIO, reason);
  reason = "канал (FIFO) никто не читает";
  return -1;
}

// Whether the file at path, of that status, is one the kernel's protected_regular and
// protected_fifos keep from being opened for writing: a regular file or FIFO in a sticky folder
// that others may write to, belonging neither to the user nor to the folder's owner, may have
// been planted there by another user.
bool IsPlanted(const std::string& path, const struct stat& file) {
  if (!S_ISREG(file.st_mode) && !S_ISFIFO(file.st_mode)) return false;
  if (file.st_uid == ::geteuid()) return false;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return false;
  return (status.st_mode & S_ISVTX) != 0 && (status.st_mode & (S_IWOTH | S_IWGRP)) != 0 &&
         file.st_uid != status.st_uid;
}

int FailPlanted(const std::string& path, std::string& reason) {
  reason = "файл " + path + " в общей папке принадлежит другому пользователю";
  return -1;
}

// Makes the open file at path the result: refused when planted by another user or while another
// build writes it (which holds its lock until it closes it).
int Prepare(const std::string& path, std::string& reason, UniqueFd fd) {
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Fail(errno, reason);
  if (IsPlanted(path, status)) return FailPlanted(path, reason);
  if (S_ISREG(status.st_mode)) {
    // Readers take no lock, so a viewer of the file is not in the way.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      reason = "файл-результат уже пишет другая программа";
      return -1;
    }
  }
  if (!MakeBlocking(fd.get())) return Fail(errno, reason);
  return fd.Release();
}

int Opened(int fd, const std::string& path, std::string& reason) {
  if (fd >= 0) return Prepare(path, reason, UniqueFd(fd));
  const int error = errno;
  // Where the kernel's own protection refused the file, the reason is said the same way.
  struct stat status {};
  if (error == EACCES && ::stat(path.c_str(), &status) == 0 && IsPlanted(path, status))
    return FailPlanted(path, reason);
  return error == ENXIO ? FailNoReader(path, reason) : Fail(error, reason);
}

bool IsOnProc(int fd) {
  struct statfs file_system {};
  return ::fstatfs(fd, &file_system) == 0 && file_system.f_type == PROC_SUPER_MAGIC;
}

// The path a link's target names, read from the link open as link_fd, which lives at path.
bool ReadTarget(int link_fd, const struct stat& link, std::string& path) {
  std::string target(static_cast<size_t>(link.st_size) + 1, '\0');
  const ssize_t length = ::readlinkat(link_fd, "", target.data(), target.size());
  if (length < 0) return false;
  if (static_cast<size_t>(length) == target.size()) {
    errno = ENAMETOOLONG;  // the link changed since it was looked at
    return false;
  }
  target.resize(static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  if (target.starts_with('/') || slash == std::string::npos) {
    path = std::move(target);
  } else {
    path.replace(slash + 1, std::string::npos, target);
  }
  return true;
}

}  // namespace

int OpenResultFile(const std::string& name, std::string& reason) {
  std::string path = name;
  for (int links = 0;; ++links) {
    const int fd = ::open(path.c_str(), kWriteFlags | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != ELOOP) return Opened(fd, path, reason);
    if (links == kMaxLinks) return Fail(ELOOP, reason);

    const UniqueFd link(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!link || ::fstat(link.get(), &status) != 0) return Fail(errno, reason);
    if (!S_ISLNK(status.st_mode)) return Fail(ELOOP, reason);  // a loop among the folders above
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
      reason = "символьная ссылка " + path + " принадлежит другому пользователю";
      return -1;
    }
    if (IsOnProc(link.get())) return Opened(::open(path.c_str(), kWriteFlags, 0666), path, reason);
    if (!ReadTarget(link.get(), status, path)) return Fail(errno, reason);
  }
}

int CutResultFileAt(int fd, uint64_t length) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return errno;
  if (!S_ISREG(status.st_mode) || static_cast<uint64_t>(status.st_size) <= length) return 0;
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0 ? 0 : errno;
}

int OpenFileForReading(const std::string& name) {
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (fd && ::fstat(fd.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (fd && !MakeBlocking(fd.get())) {
    const int error = errno;
    fd.Reset(-1);
    errno = error;
    return -1;
  }
  return fd.Release();
}

}  // namespace kesh
