#include "platform/unicode_case.h"

#include <algorithm>
#include <cstddef>

#include "platform/case_mapping.h"
#include "platform/code_page_tables.h"
#include "platform/utf8.h"

namespace kesh {
namespace {

char AsciiUpper(char byte) { return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte; }
char AsciiLower(char byte) { return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte; }

// Maps every character through map_code (the simple case mapping) and every ASCII byte through
// map_ascii, which gives the same result faster.
template <typename AsciiMap, typename CodeMap>
std::string MapCase(std::string_view utf8, AsciiMap map_ascii, CodeMap map_code) {
  std::string result;
  result.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      result += map_ascii(utf8[pos]);
      ++pos;
      continue;
    }
    const Utf8Char character = DecodeUtf8(utf8, pos);
    if (IsInvalidByte(character.code)) {
      result += utf8[pos];
    } else {
      AppendUtf8(map_code(character.code), result);
    }
    pos += character.length;
  }
  return result;
}

// The simple case folding of the character at pos, advancing pos past it; invalid bytes keep their
// invalid-byte code.
char32_t NextFolded(std::string_view utf8, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(utf8[pos]);
  if (byte < 0x80) {
    ++pos;
    return static_cast<unsigned char>(AsciiLower(static_cast<char>(byte)));
  }
  const Utf8Char character = DecodeUtf8(utf8, pos);
  pos += character.length;
  if (IsInvalidByte(character.code)) return character.code;
  return FoldedCaseOf(character.code);
}

// Key bytes of one upper-cased character (see NameSortKey): a Windows-1251 byte below 0xFF stands
// for itself; 0xFF becomes 0xFF 0x00; anything else is 0xFF 0x01 and three bytes of its code,
// most significant first. No character's bytes are a prefix of another's, so comparing keys
// compares the characters in turn.
void AppendKeyOfCode(char32_t code, std::string& key) {
  const int win1251 = IsInvalidByte(code) ? -1 : Win1251ByteOfCode(code);
  if (win1251 >= 0 && win1251 < 0xFF) {
    key += static_cast<char>(win1251);
  } else if (win1251 == 0xFF) {
    key += '\xFF';
    key += '\x00';
  } else {
    key += '\xFF';
    key += '\x01';
    key += static_cast<char>((code >> 16) & 0xFF);
    key += static_cast<char>((code >> 8) & 0xFF);
    key += static_cast<char>(code & 0xFF);
  }
}

}  // namespace

std::string UpperCase(std::string_view utf8) { return MapCase(utf8, AsciiUpper, UpperCaseOf); }

std::string LowerCase(std::string_view utf8) { return MapCase(utf8, AsciiLower, LowerCaseOf); }

void NameSortKey(std::string_view utf8, std::string& key) {
  key.clear();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A run of ASCII goes in whole (a key is made for every entry of every folder sorted by name).
    std::size_t end = pos;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
    if (end > pos) {
      const std::size_t from = key.size();
      key.resize(from + (end - pos));
      std::transform(utf8.begin() + static_cast<std::ptrdiff_t>(pos),
                     utf8.begin() + static_cast<std::ptrdiff_t>(end),
                     key.begin() + static_cast<std::ptrdiff_t>(from), AsciiUpper);
      pos = end;
      continue;
    }
    const Utf8Char character = DecodeUtf8(utf8, pos);
    pos += character.length;
    const char32_t upper =
        IsInvalidByte(character.code) ? character.code : UpperCaseOf(character.code);
    AppendKeyOfCode(upper, key);
  }
}

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t pos_a = 0;
  std::size_t pos_b = 0;
  while (pos_a < a.size() && pos_b < b.size()) {
    const char32_t folded_a = NextFolded(a, pos_a);
    const char32_t folded_b = NextFolded(b, pos_b);
    if (folded_a != folded_b) return folded_a < folded_b ? -1 : 1;
  }
  if (pos_a < a.size()) return 1;
  if (pos_b < b.size()) return -1;
  return 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

std::u32string CaseFolded(std::string_view utf8) {
  std::u32string folded;
  folded.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) folded += NextFolded(utf8, pos);
  return folded;
}

}  // namespace kesh
