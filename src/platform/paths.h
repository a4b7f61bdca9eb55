// Path and file-name helpers. A folder path's separator is "/"; the root is "/".
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// The path ending in "/": one is appended unless it is already the last byte. Never called with an
// empty path; an empty path gives "/".
std::string AddBackslash(std::string_view path);

// The path without its trailing "/", except for the root "/" itself.
std::string RemoveBackslash(std::string_view path);

// The name without one enclosing pair of double quotes: a leading quote removed, then a trailing
// one from what remains. Blanks are kept.
std::string StripQuotes(std::string_view name);

// The extension of a file name from its last dot, the dot included; empty when the last path
// component has no dot.
std::string ExtractFileExt(std::string_view name);

// The name with its extension replaced by ext (or ext appended when it has none).
std::string ChangeFileExt(std::string_view name, std::string_view ext);

// The mount point of the file system that holds the path (a path's drive part), without its
// trailing "/"; empty when that is the root "/" or the path cannot be examined.
std::string MountPointOf(std::string_view path);

// Leading and trailing blanks and control characters removed.
std::string TrimBlanks(std::string_view text);

}  // namespace kesh
