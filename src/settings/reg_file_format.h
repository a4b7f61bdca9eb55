// The text of a registry export file, as the system's registry editor writes and reads it:
//
//   Windows Registry Editor Version 5.00      (or REGEDIT4)
//
//   [HKEY_CURRENT_USER\Software\Ostrevan\KeshArborix]
//   "StartDir"="/home/u/Фото"                 text, with \\ and \" escapes
//   "SortMode"=dword:00000001                 a DWORD, up to 8 hex digits
//   "ShowInfoSize"=hex:01,01                  bytes; hex(N): for other types; ",\" continues
//
// Lines starting with ";" are comments; "[-KEY]" and "\"Name\"=-" delete; "@=" is the default
// value; a key path holds at most kMaxKeyDepth names. A file is read in UTF-8 (with or without its
// byte-order mark) or in UTF-16LE with its byte-order mark, as exported on Windows; a REGEDIT4
// file that is not UTF-8 is read as Windows-1251. Files are written in UTF-8 with the version 5.00
// header, so that every name and value read comes back the same: a path that starts with "-" is
// written after a "\" (an empty name, passed over), a text with a line break or NUL as the bytes
// of its UTF-16 (see reg_text_encoding.h for bytes that are not UTF-8).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/reg_key.h"

namespace kesh {

// A text that is not a registry export; line() is the 1-based line where reading stopped.
class RegFormatError : public std::runtime_error {
 public:
  explicit RegFormatError(int line);
  int line() const { return line_; }

 private:
  int line_;
};

// The keys of an export file as the subkeys of an unnamed root (one per hive, e.g.
// "HKEY_CURRENT_USER"). An empty file holds no keys. Throws RegFormatError.
RegKey ParseRegFile(std::string_view bytes);

// The export text of the root's keys: every key below a hive gets its own section, so empty keys
// survive; a hive gets one only when it holds values or nothing at all.
std::string FormatRegFile(const RegKey& root);

}  // namespace kesh
