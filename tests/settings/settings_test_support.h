// Shared pieces of the settings tests: an environment variable set for one test and a message host
// that records what it was asked to show (both from support/), short ways to spell values, and the
// start of a settings file with the program's keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/reg_key.h"
#include "support/recording_messages.h"
#include "support/scoped_env.h"

namespace kesh::test_support {

// A settings file's start: the header line and the sections down to the program's own key.
inline const std::string kProgramKeysHead =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Ostrevan]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix]\n";

inline RegValue Str(std::string text) { return {RegType::kString, std::move(text)}; }
inline RegValue Dword(uint32_t number) {
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return {RegType::kDword, data};
}
inline RegValue Bytes(std::string data) { return {RegType::kBinary, std::move(data)}; }

// UTF-16LE with its byte-order mark, as the registry editor on Windows exports; from ASCII and
// two-byte UTF-8 text (Cyrillic).
inline std::string Utf16LeWithBom(std::string_view utf8) {
  std::string bytes = "\xFF\xFE";
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned code = static_cast<unsigned char>(utf8[i]);
    if (code >= 0xC0) code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    bytes += static_cast<char>(code & 0xFF);
    bytes += static_cast<char>(code >> 8);
  }
  return bytes;
}

}  // namespace kesh::test_support
