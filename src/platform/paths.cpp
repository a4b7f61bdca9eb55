#include "platform/paths.h"

#include "platform/path_syntax.h"

namespace kesh {
namespace {

// Where the last name of a path begins.
std::size_t NameStart(std::string_view path) {
  std::size_t start = path.size();
  while (start > 0 && !EndsFolderPart(path[start - 1])) --start;
  return start;
}

// The position of the last dot of the last path component, or npos.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < NameStart(name)) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string AddBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != kPathDelimiter) result += kPathDelimiter;
  return result;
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

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string TrimBlanks(std::string_view text) {
  const auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace kesh
