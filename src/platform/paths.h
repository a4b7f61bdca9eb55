// Path and file-name helpers in the system's own syntax: on Linux names are separated by "/" and
// the root is "/"; on Windows by "\" (also "/"), and a path may begin with a drive part ("C:",
// "\\server\share") whose root is "C:\".
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// The separator that the program puts between names: "/" (Windows: "\").
extern const char kPathDelimiter;

// Whether c separates names in a path: "/" (Windows: "\" and "/").
bool IsPathDelimiter(char c);

// The path ending in "/": one is appended unless it is already the last byte. Never called with an
// empty path; an empty path gives "/".
std::string AddBackslash(std::string_view path);

// The path without its trailing "/", except for the root "/" itself (Windows: one trailing "\"
// removed, except from a drive root such as "C:\").
std::string RemoveBackslash(std::string_view path);

// The name without one enclosing pair of double quotes: a leading quote removed, then a trailing
// one from what remains. Blanks are kept.
std::string StripQuotes(std::string_view name);

// The extension of a file name from its last dot, the dot included; empty when the last path
// component has no dot.
std::string ExtractFileExt(std::string_view name);

// The name with its extension replaced by ext (or ext appended when it has none).
std::string ChangeFileExt(std::string_view name, std::string_view ext);

// The last name of a path: what follows its last delimiter (Windows: or its drive part).
std::string ExtractFileName(std::string_view path);

// The folder part of a file name: without its last name and the delimiter before it, except that
// a root keeps its delimiter ("/"; Windows: "C:\", "\"); empty for a bare name.
std::string ExtractFileDir(std::string_view path);

// The mount point of the file system that holds the path (a path's drive part), without its
// trailing "/"; empty when that is the root "/" or the path cannot be examined. On Windows the
// drive part itself: "C:" or "\\server\share".
std::string MountPointOf(std::string_view path);

// Leading and trailing blanks and control characters removed.
std::string TrimBlanks(std::string_view text);

}  // namespace kesh
