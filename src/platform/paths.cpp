#include "platform/paths.h"

#include <sys/stat.h>

namespace kesh {
namespace {

// The position of the last dot of the last path component, or npos.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t delimiter = name.find_last_of("./");
  if (delimiter == std::string_view::npos || name[delimiter] != '.') return std::string_view::npos;
  return delimiter;
}

bool DeviceOf(const std::string& path, dev_t& device) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  device = info.st_dev;
  return true;
}

}  // namespace

std::string AddBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

std::string RemoveBackslash(std::string_view path) {
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::string StripQuotes(std::string_view name) {
  if (name.starts_with('"')) name.remove_prefix(1);
  if (name.ends_with('"')) name.remove_suffix(1);
  return std::string(name);
}

std::string ExtractFileExt(std::string_view name) {
  const std::size_t start = ExtensionStart(name);
  return start == std::string_view::npos ? std::string() : std::string(name.substr(start));
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  std::string result(name.substr(0, ExtensionStart(name)));
  result += ext;
  return result;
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

std::string TrimBlanks(std::string_view text) {
  const auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace kesh
