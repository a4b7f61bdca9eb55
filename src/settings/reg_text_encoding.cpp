/*
 * Converts registry text between UTF-8, UTF-16LE and the ANSI form. The two UTF-16 functions
 * mirror each other: a byte that is no valid UTF-8 is packed into a lone low surrogate one way and
 * unpacked the other way. Each walks its input once and appends to a new string, while the ANSI
 * function first picks one reading for the whole text.
 */
#include "settings/reg_text_encoding.h"

#include "platform/code_page_tables.h"
#include "platform/utf8.h"

namespace kesh {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The lone surrogates that carry a byte that is not valid UTF-8.
constexpr char32_t kByteCarrierBase = 0xDC00;
constexpr char32_t kFirstByteCarrier = kByteCarrierBase + 0x80;
constexpr char32_t kLastByteCarrier = kByteCarrierBase + 0xFF;

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
  const auto unit_at = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  std::string text;
  // Needing i + 1 inside the text drops an odd last byte and keeps unit_at within bounds.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t code = unit_at(i);
    if (code >= 0xD800 && code < 0xE000) {
      const bool paired = code < 0xDC00 && i + 3 < bytes.size() && unit_at(i + 2) >= 0xDC00 &&
                          unit_at(i + 2) < 0xE000;
      if (paired) {
        // For D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i
        // skips the second unit.
        code = 0x10000 + ((code - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00);
        i += 2;
      } else if (code >= kFirstByteCarrier && code <= kLastByteCarrier) {
        // U+DC98 yields the raw byte 0x98. It bypasses AppendUtf8, which takes code points and not
        // bytes.
        text += static_cast<char>(code - kByteCarrierBase);
        continue;
      } else {
        code = kReplacement;
      }
    }
    AppendUtf8(code, text);
  }
  return text;
}

std::string Utf8ToUtf16Le(std::string_view text) {
  std::string bytes;
  const auto append_unit = [&](char32_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  };
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char character = DecodeUtf8(text, pos);
    pos += character.length;
    const char32_t code = IsInvalidByte(character.code)
                              ? kByteCarrierBase + (character.code - kInvalidByteBase)
                              : character.code;
    if (code >= 0x10000) {
      // The reverse of the pairing above: 0x1F600 leaves 0xF600, split into 0x3D and 0x200, so
      // D83D DE00.
      append_unit(0xD800 + ((code - 0x10000) >> 10));
      append_unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      append_unit(code);
    }
  }
  return bytes;
}

std::string AnsiToUtf8(std::string_view text) {
  // The choice covers the whole text: one invalid byte makes every byte from 0x80 up read as
  // Windows-1251.
  if (IsValidUtf8(text)) return std::string(text);
  const auto& codes = GetCodePageTables().win1251_codes;
  std::string utf8;
  utf8.reserve(text.size() * 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The one unassigned byte, 0x98, stands for the control code of its own number.
    const char32_t code = byte < 0x80 ? byte : codes[byte - 0x80] != 0 ? codes[byte - 0x80] : byte;
    AppendUtf8(code, utf8);
  }
  return utf8;
}

}  // namespace kesh
