/*
 * Locates the program through /proc/self/exe, derives its data folder from that, and shortens
 * overlong paths against the current folder. ProgramDataFolder goes through ProgramFolder, which
 * starts from the folder of ProgramFile, while OpenablePath relies on CurrentFolder. Nothing is
 * cached, so a later call asks the system again.
 */
#include "platform/program_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

namespace kesh {

namespace {

std::string FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string("./")
                                         : std::string(path.substr(0, slash + 1));
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string ProgramFile() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long target silently and adds no terminator, so a completely filled buffer
    // may hold a cut path and is doubled for another try.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFolder(std::string_view installed) {
  const std::string own_folder = FolderOf(ProgramFile());
  constexpr std::string_view kBin = "/bin/";
  if (own_folder.size() > kBin.size() && own_folder.ends_with(kBin)) {
    // The slash before "bin" is kept: "/opt/x/bin/" has 11 characters, 11 - 5 + 1 = 7 leaves
    // "/opt/x/".
    std::string folder = own_folder.substr(0, own_folder.size() - kBin.size() + 1);
    folder.append(installed).append("/");
    if (IsFolder(folder)) return folder;
  }
  return own_folder;
}

std::string ProgramDataFolder() { return ProgramFolder("share/kesharborix"); }

std::string CurrentFolder() {
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string OpenablePath(const std::string& path) {
  if (path.size() < PATH_MAX) return path;
  const std::string current = CurrentFolder();
  if (!path.starts_with(current) || current == "/") return path;
  if (path.size() == current.size()) return ".";
  // A shared beginning is not enough: with the current folder "/home/a", the path "/home/ab/c"
  // lies outside it.
  if (path[current.size()] != '/') return path;
  return "." + path.substr(current.size());
}

}  // namespace kesh
