#include "platform/unicode_case.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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
// compares the characters in turn. Writes at out; returns the end.
constexpr std::size_t kMaxKeyBytesOfCharacter = 5;
char* WriteKeyOfCode(char32_t code, char* out) {
  const int win1251 = IsInvalidByte(code) ? -1 : Win1251ByteOfCode(code);
  if (win1251 >= 0 && win1251 < 0xFF) {
    *out++ = static_cast<char>(win1251);
  } else if (win1251 == 0xFF) {
    *out++ = '\xFF';
    *out++ = '\x00';
  } else {
    *out++ = '\xFF';
    *out++ = '\x01';
    *out++ = static_cast<char>((code >> 16) & 0xFF);
    *out++ = static_cast<char>((code >> 8) & 0xFF);
    *out++ = static_cast<char>(code & 0xFF);
  }
  return out;
}

char* WriteKeyOfCharacter(char32_t code, char* out) {
  return WriteKeyOfCode(IsInvalidByte(code) ? code : UpperCaseOf(code), out);
}

// The key bytes of every character of two UTF-8 bytes (U+0080 to U+07FF: Cyrillic, Greek, the
// Latin letters with marks), worked out once: names are keyed by the million.
struct TwoByteKeys {
  struct Key {
    unsigned char length;
    char bytes[kMaxKeyBytesOfCharacter];
  };
  static constexpr char32_t kFirst = 0x80;
  static constexpr char32_t kEnd = 0x800;

  TwoByteKeys() {
    for (char32_t code = kFirst; code < kEnd; ++code) {
      Key& key = keys[code - kFirst];
      key.length = static_cast<unsigned char>(WriteKeyOfCharacter(code, key.bytes) - key.bytes);
    }
  }
  Key keys[kEnd - kFirst];
};

const TwoByteKeys& GetTwoByteKeys() {
  static const TwoByteKeys keys;
  return keys;
}

// Eight ASCII bytes upper-cased at once: 0x20 off every byte from 'a' to 'z'.
uint64_t AsciiUpper8(uint64_t chunk) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = 0x8080808080808080;
  const uint64_t from_a = chunk + kOnes * (0x80 - 'a');        // high bit set from 'a' on
  const uint64_t beyond_z = chunk + kOnes * (0x80 - 'z' - 1);  // high bit set beyond 'z'
  return chunk ^ (((from_a & ~beyond_z) & kHigh) >> 2);
}

}  // namespace

std::string UpperCase(std::string_view utf8) { return MapCase(utf8, AsciiUpper, UpperCaseOf); }

std::string LowerCase(std::string_view utf8) { return MapCase(utf8, AsciiLower, LowerCaseOf); }

void NameSortKey(std::string_view utf8, std::string& key) {
  // Written at a pointer into room for the longest key: no byte takes more than a character's
  // key bytes, and every write below stays within the room of the bytes it reads.
  key.resize(utf8.size() * kMaxKeyBytesOfCharacter);
  char* out = key.data();
  const char* const text = utf8.data();
  const std::size_t size = utf8.size();
  const TwoByteKeys::Key* const two_byte_keys = GetTwoByteKeys().keys;
  std::size_t pos = 0;
  while (pos < size) {
    uint64_t chunk;
    if (pos + sizeof(chunk) <= size) {
      std::memcpy(&chunk, text + pos, sizeof(chunk));
      if ((chunk & 0x8080808080808080) == 0) {
        chunk = AsciiUpper8(chunk);
        std::memcpy(out, &chunk, sizeof(chunk));
        out += sizeof(chunk);
        pos += sizeof(chunk);
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      *out++ = AsciiUpper(static_cast<char>(lead));
      ++pos;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && pos + 1 < size &&
        (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
      const char32_t code =
          ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
      const TwoByteKeys::Key& two_byte_key = two_byte_keys[code - TwoByteKeys::kFirst];
      std::memcpy(out, two_byte_key.bytes, two_byte_key.length);
      out += two_byte_key.length;
      pos += 2;
      continue;
    }
    const Utf8Char character = DecodeUtf8(utf8, pos);
    pos += character.length;
    out = WriteKeyOfCharacter(character.code, out);
  }
  key.resize(static_cast<std::size_t>(out - key.data()));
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
