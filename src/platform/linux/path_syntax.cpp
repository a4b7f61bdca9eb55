// Linux paths: names separated by "/", one root "/", the drive part of a path the mount point of
// the file system that holds it.
#include "platform/path_syntax.h"

#include <sys/stat.h>

#include "platform/paths.h"

namespace kesh {
namespace {

bool DeviceOf(const std::string& path, dev_t& device) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  device = info.st_dev;
  return true;
}

}  // namespace

const char kPathDelimiter = '/';

bool IsPathDelimiter(char c) { return c == '/'; }

bool EndsFolderPart(char c) { return c == '/'; }

std::string RemoveBackslash(std::string_view path) {
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string ExtractFileDir(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string_view folder = path.substr(0, slash);
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder.empty() ? std::string("/") : std::string(folder);
}

// The mount point is found as the shortest leading part of the path that lies on the same device
// as the whole path, which needs no parsing of the mount table.
std::string MountPointOf(std::string_view path) {
  if (!path.starts_with('/')) return {};
  std::string whole(path);
  while (whole.size() > 1 && whole.back() == '/') whole.pop_back();
  dev_t device;
  if (!DeviceOf(whole, device)) return {};
  dev_t root_device;
  if (DeviceOf("/", root_device) && root_device == device) return {};
  for (std::size_t end = 1; end < whole.size(); ++end) {
    if (whole[end] != '/' || whole[end - 1] == '/') continue;
    std::string prefix = whole.substr(0, end);
    dev_t prefix_device;
    if (DeviceOf(prefix, prefix_device) && prefix_device == device) return prefix;
  }
  return whole;
}

}  // namespace kesh
