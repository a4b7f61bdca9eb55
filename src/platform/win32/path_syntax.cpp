// Windows paths: names separated by "\" (or "/"), a drive part in front ("C:", "\\server\share").
#include "platform/path_syntax.h"

#include "platform/paths.h"

namespace kesh {
namespace {

// The length of the drive part, as ExtractFileDrive takes it: "C:", or for a path that begins
// with two delimiters the server and share names up to the delimiter after the share; else 0.
size_t DriveLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return 2;
  if (path.size() < 2 || !IsPathDelimiter(path[0]) || !IsPathDelimiter(path[1])) return 0;
  size_t end = 2;
  for (int names = 0; names < 2 && end < path.size(); ++names) {
    while (end < path.size() && !IsPathDelimiter(path[end])) ++end;
    if (names == 0 && end < path.size()) ++end;
  }
  return end;
}

}  // namespace

const char kPathDelimiter = '\\';

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

bool EndsFolderPart(char c) { return IsPathDelimiter(c) || c == ':'; }

std::string RemoveBackslash(std::string_view path) {
  if (path.empty() || path.back() != '\\') return std::string(path);
  if (path.size() == 3 && path.substr(1, 2) == ":\\") return std::string(path);
  path.remove_suffix(1);
  return std::string(path);
}

std::string ExtractFileDir(std::string_view path) {
  size_t end = path.size();
  while (end > 0 && !EndsFolderPart(path[end - 1])) --end;
  if (end == 0) return {};
  if (path[end - 1] == ':') return std::string(path.substr(0, end));
  const size_t drive = DriveLength(path);
  // The delimiter of a root stays: "C:\" and "\".
  if (end - 1 == drive && (drive == 0 || path[1] == ':')) return std::string(path.substr(0, end));
  return std::string(path.substr(0, end - 1));
}

std::string MountPointOf(std::string_view path) {
  return std::string(path.substr(0, DriveLength(path)));
}

}  // namespace kesh
