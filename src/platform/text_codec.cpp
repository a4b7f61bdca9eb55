#include "platform/text_codec.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/code_page_tables.h"
#include "platform/utf8.h"

namespace kesh {
namespace {

constexpr char kSubstitute = '?';

bool IsPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// C1 control codes are written as "?" too: a numeric reference to one would be read by browsers
// as a Windows-1252 character.
bool IsC1Control(char32_t code) { return code >= 0x80 && code <= 0x9F; }

bool IsHtmlMarkup(unsigned char byte) {
  return byte == '&' || byte == '<' || byte == '>' || byte == '"';
}

void AppendHtmlEntity(unsigned char byte, std::string& out) {
  switch (byte) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      out += "&quot;";
      break;
  }
}

void AppendNumericReference(char32_t code, std::string& out) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(code));
  out += "&#";
  out.append(digits, result.ptr);
  out += ';';
}

// The length of the run of bytes from pos on that are copied unchanged: printable ASCII, and in
// HTML cells not markup.
std::size_t PlainRunLength(std::string_view utf8, std::size_t pos, bool escape_markup) {
  std::size_t end = pos;
  // Eight bytes at a time while all of them are plain: every name and time of a report comes here.
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = 0x8080808080808080;
  const auto has_byte = [&](uint64_t chunk, unsigned char byte) {
    const uint64_t zero_where_equal = chunk ^ (kOnes * byte);
    return ((zero_where_equal - kOnes) & ~zero_where_equal & kHigh) != 0;
  };
  while (end + sizeof(uint64_t) <= utf8.size()) {
    uint64_t chunk;
    std::memcpy(&chunk, utf8.data() + end, sizeof(chunk));
    const bool below_space = ((chunk - kOnes * 0x20) & ~chunk & kHigh) != 0;
    const bool above_tilde = (((chunk + kOnes) | chunk) & kHigh) != 0;  // 0x7F and up
    if (below_space || above_tilde) break;
    if (escape_markup && (has_byte(chunk, '&') || has_byte(chunk, '<') || has_byte(chunk, '>') ||
                          has_byte(chunk, '"')))
      break;
    end += sizeof(chunk);
  }
  while (end < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[end]);
    if (!IsPrintableAscii(byte) || (escape_markup && IsHtmlMarkup(byte))) break;
    ++end;
  }
  return end - pos;
}

// The single-byte code pages' bytes of every character of two UTF-8 bytes (U+0080 to U+07FF,
// Cyrillic among them), "?" where the page lacks one and for the C1 codes; worked out once, for
// the names of every entry of a report.
struct TwoByteCharacters {
  static constexpr char32_t kFirst = 0x80;
  static constexpr char32_t kEnd = 0x800;

  TwoByteCharacters() {
    const auto& dos_from_win1251 = GetCodePageTables().dos_from_win1251;
    for (char32_t code = kFirst; code < kEnd; ++code) {
      const int byte = IsC1Control(code) ? -1 : Win1251ByteOfCode(code);
      win1251[code - kFirst] = byte < 0 ? kSubstitute : static_cast<char>(byte);
      dos[code - kFirst] = byte < 0 ? kSubstitute : static_cast<char>(dos_from_win1251[byte]);
    }
  }
  char win1251[kEnd - kFirst];
  char dos[kEnd - kFirst];
};

const TwoByteCharacters& GetTwoByteCharacters() {
  static const TwoByteCharacters characters;
  return characters;
}

// Walks utf8 as every encoder here does: runs of printable ASCII (without markup when
// escape_markup) are copied, each other ASCII byte goes to on_ascii, and each other character to
// on_character with its bytes, except invalid bytes and C1 control codes, which become "?". With
// two_byte_characters (TwoByteCharacters), a character of two bytes becomes its byte there.
template <typename OnAscii, typename OnCharacter>
void Encode(std::string_view utf8, bool escape_markup, std::string& out, OnAscii on_ascii,
            OnCharacter on_character, const char* two_byte_characters = nullptr) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (IsPrintableAscii(byte) && !(escape_markup && IsHtmlMarkup(byte))) {
      const std::size_t run = PlainRunLength(utf8, pos, escape_markup);
      out.append(utf8.data() + pos, run);
      pos += run;
      continue;
    }
    if (byte < 0x80) {
      on_ascii(byte);
      ++pos;
      continue;
    }
    if (two_byte_characters != nullptr && byte >= 0xC2 && byte < 0xE0 && pos + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[pos + 1]) & 0xC0) == 0x80) {
      const char32_t code =
          ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3Fu);
      out += two_byte_characters[code - TwoByteCharacters::kFirst];
      pos += 2;
      continue;
    }
    const Utf8Char character = DecodeUtf8(utf8, pos);
    if (IsInvalidByte(character.code) || IsC1Control(character.code)) {
      out += kSubstitute;
    } else {
      on_character(character.code, utf8.substr(pos, character.length));
    }
    pos += character.length;
  }
}

void EncodeHtml(std::string_view utf8, CodePage page, bool escape_markup, std::string& out) {
  const bool utf8_page = page == CodePage::kUtf8;
  Encode(
      utf8, escape_markup, out,
      [&out](unsigned char byte) {
        if (IsPrintableAscii(byte)) {
          AppendHtmlEntity(byte, out);
        } else {
          out += kSubstitute;
        }
      },
      [&out, utf8_page](char32_t code, std::string_view bytes) {
        if (utf8_page) {
          out.append(bytes);
        } else if (const int win1251 = Win1251ByteOfCode(code); win1251 >= 0) {
          out += static_cast<char>(win1251);
        } else {
          AppendNumericReference(code, out);
        }
      });
}

}  // namespace

void EncodeText(std::string_view utf8, CodePage code_page, std::string& out) {
  if (code_page == CodePage::kUtf8) {
    EncodeTerminalText(utf8, out);
    return;
  }
  const bool dos = code_page == CodePage::kDos866;
  const uint8_t* dos_bytes = dos ? GetCodePageTables().dos_from_win1251.data() : nullptr;
  const TwoByteCharacters& two_byte = GetTwoByteCharacters();
  Encode(
      utf8, false, out, [&out](unsigned char) { out += kSubstitute; },
      [&out, dos_bytes](char32_t code, std::string_view) {
        const int win1251 = Win1251ByteOfCode(code);
        if (win1251 < 0) {
          out += kSubstitute;
        } else {
          out += static_cast<char>(dos_bytes != nullptr ? dos_bytes[win1251] : win1251);
        }
      },
      dos ? two_byte.dos : two_byte.win1251);
}

void EncodeTerminalText(std::string_view utf8, std::string& out) {
  Encode(
      utf8, false, out, [&out](unsigned char) { out += kSubstitute; },
      [&out](char32_t, std::string_view bytes) { out.append(bytes); });
}

void EncodeHtmlText(std::string_view utf8, CodePage page, std::string& out) {
  EncodeHtml(utf8, page, true, out);
}

void EncodeHtmlRaw(std::string_view utf8, CodePage page, std::string& out) {
  EncodeHtml(utf8, page, false, out);
}

std::string ConvertToDos(std::string_view win1251) {
  const auto& dos_bytes = GetCodePageTables().dos_from_win1251;
  std::string dos(win1251.size(), '\0');
  for (std::size_t i = 0; i < win1251.size(); ++i) {
    dos[i] = static_cast<char>(dos_bytes[static_cast<unsigned char>(win1251[i])]);
  }
  return dos;
}

int Win1251Byte(std::string_view utf8_char) {
  if (utf8_char.empty()) return -1;
  const Utf8Char character = DecodeUtf8(utf8_char, 0);
  if (character.length != utf8_char.size() || IsInvalidByte(character.code)) return -1;
  return Win1251ByteOfCode(character.code);
}

}  // namespace kesh
