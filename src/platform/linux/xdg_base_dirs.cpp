/*
 * Resolves the XDG folders from the environment at each call. Single folders go through
 * BaseFolder, which falls back on HomeFolder, and lists go through FolderList, which falls back on
 * fixed system folders. Both drop trailing slashes, so callers can append "/name".
 */
#include "platform/linux/xdg_base_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kesh {
namespace {

// A lone "/" is kept, since removing it would turn the root into an empty path.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The variable's value when it is an absolute path, otherwise the home folder with the fallback.
std::string BaseFolder(const char* variable, std::string_view below_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return WithoutTrailingSlashes(value);
  return WithoutTrailingSlashes(HomeFolder()) + std::string(below_home);
}

// The absolute folders of a list variable ("a:b"), or the defaults when it names none.
std::vector<std::string> FolderList(const char* variable, std::vector<std::string> defaults) {
  std::vector<std::string> folders;
  const char* value = std::getenv(variable);
  const std::string_view list = value != nullptr ? value : "";
  // The bound is inclusive so that start can reach the end of the list; the last entry then sets
  // start to size + 1, which ends the loop. "/a::b:/c/" gives "/a" and "/c": the empty and the
  // relative entry are skipped.
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(':', start), list.size());
    const std::string_view entry = list.substr(start, end - start);
    if (!entry.empty() && entry[0] == '/')
      folders.push_back(WithoutTrailingSlashes(std::string(entry)));
    start = end + 1;
  }
  return folders.empty() ? defaults : folders;
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. The value is otherwise taken as it stands, so it may be
  // relative or end in "/".
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? entry->pw_dir : ".";
}

std::string XdgDataHome() { return BaseFolder("XDG_DATA_HOME", "/.local/share"); }

std::string XdgConfigHome() { return BaseFolder("XDG_CONFIG_HOME", "/.config"); }

std::vector<std::string> XdgConfigDirs() { return FolderList("XDG_CONFIG_DIRS", {"/etc/xdg"}); }

std::vector<std::string> XdgDataDirs() {
  return FolderList("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}

}  // namespace kesh
