/*
 * Reads whole files, makes folders, takes an exclusive lock and replaces files atomically with
 * POSIX calls. ReplaceFile writes the new text beside the target and renames it into place, so a
 * reader sees the old text or the new one. It takes no lock itself: callers that read, change and
 * replace a file must hold LockExclusively's descriptor throughout.
 */
#include "settings/settings_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace kesh {
namespace {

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
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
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

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // Only an absent file counts as missing; other failures must not look like an empty store.
  if (!fd) return errno == ENOENT ? FileReadResult::kMissing : FileReadResult::kUnreadable;
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) return FileReadResult::kRead;
    if (count < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::kUnreadable;
    }
    bytes.append(buffer, static_cast<size_t>(count));
  }
}

bool MakeFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  // The search starts at 1 to skip a leading slash: for /a/b it makes /a, then /a/b.
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the result is checked to be a
  // folder.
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
  // The temporary file must be in the target's folder, because rename cannot cross file systems.
  // mkostemp overwrites the six X characters in this string.
  std::string temporary = target + ".XXXXXX";
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) return false;
  struct stat old_status;
  bool ok = true;
  // mkostemp creates the file with mode 0600, which a new file keeps; an existing file's
  // permission bits are copied.
  if (::stat(target.c_str(), &old_status) == 0)
    ok = ::fchmod(fd.get(), old_status.st_mode & 07777) == 0;
  // The data is flushed before the rename, or a crash could leave the new name on incomplete
  // contents.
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

}  // namespace kesh
