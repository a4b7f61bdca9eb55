// Reading UTF-8 one character at a time. A byte that does not start a well-formed sequence (or a
// sequence cut short) counts as one character of its own, so every byte of a text belongs to
// exactly one character and nothing is ever skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesh {

// Characters made of a byte that is not valid UTF-8 get the code kInvalidByteBase + byte: above
// every code point, so they order after all real characters.
inline constexpr char32_t kInvalidByteBase = 0x110000;

struct Utf8Char {
  char32_t code;
  std::size_t length;  // bytes taken from the text, 1 to 4
};

inline bool IsInvalidByte(char32_t code) { return code >= kInvalidByteBase; }

// The character that starts at text[pos]; pos must lie inside the text.
inline Utf8Char DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte_at(pos);
  if (lead < 0x80) return {lead, 1};
  const Utf8Char invalid{kInvalidByteBase + lead, 1};
  std::size_t length;
  char32_t code;
  // The accepted range of the second byte narrows for some lead bytes, which rules out overlong
  // forms, surrogates and code points above U+10FFFF.
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead < 0xC2) {
    return invalid;
  } else if (lead < 0xE0) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead < 0xF5) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return invalid;
  }
  if (text.size() - pos < length) return invalid;
  const unsigned char second = byte_at(pos + 1);
  if (second < second_min || second > second_max) return invalid;
  code = (code << 6) | (second & 0x3F);
  for (std::size_t i = 2; i < length; ++i) {
    const unsigned char next = byte_at(pos + i);
    if ((next & 0xC0) != 0x80) return invalid;
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length};
}

// The first character of a text (empty for an empty text).
inline std::string_view FirstUtf8Char(std::string_view text) {
  return text.empty() ? text : text.substr(0, DecodeUtf8(text, 0).length);
}

// Whether the text is valid UTF-8 throughout.
inline bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char character = DecodeUtf8(text, pos);
    if (IsInvalidByte(character.code)) return false;
    pos += character.length;
  }
  return true;
}

// The number of characters of a text.
inline std::size_t Utf8Length(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++characters;
  return characters;
}

// Appends a code point (not an invalid-byte code) as UTF-8.
inline void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace kesh
