/*
 * Builds the literal in one pass: stretches of plain ASCII are copied whole, and the character
 * that stops a stretch is decoded and written by the first branch that fits. The checks for
 * control characters, quotes and "<" stand before the code page is looked at, so they hold
 * whatever the page.
 */
#include "report/script_text.h"

#include "platform/code_page_tables.h"
#include "platform/utf8.h"

namespace kesh {

namespace {

// "<" is printable but left out, so that it ends the stretch and reaches the escape branch.
bool IsPlainAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '<';
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

void AppendUnicodeEscape(char32_t unit, std::string& out) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\u";
  // Shifts of 12, 8, 4 and 0 give four digits, high first, so unit must be below 0x10000.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// A code point beyond the first plane is a surrogate pair in JavaScript.
void AppendCodeEscape(char32_t code, std::string& out) {
  if (code < 0x10000) {
    AppendUnicodeEscape(code, out);
    return;
  }
  code -= 0x10000;
  AppendUnicodeEscape(0xD800 + (code >> 10), out);
  AppendUnicodeEscape(0xDC00 + (code & 0x3FF), out);
}

}  // namespace

void AppendScriptString(std::string_view utf8, CodePage page, std::string& out) {
  out += '"';
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t run = pos;
    while (run < utf8.size() && IsPlainAscii(static_cast<unsigned char>(utf8[run]))) ++run;
    out.append(utf8.data() + pos, run - pos);
    if (run == utf8.size()) break;
    pos = run;
    const Utf8Char character = DecodeUtf8(utf8, pos);
    const char32_t code = character.code;
    if (IsInvalidByte(code) || IsControl(code)) {
      out += '?';
    } else if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == '<' || code == 0x2028 || code == 0x2029) {
      AppendCodeEscape(code, out);
    } else if (page == CodePage::kUtf8) {
      out.append(utf8.data() + pos, character.length);
    } else if (const int byte = Win1251ByteOfCode(code); byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      AppendCodeEscape(code, out);
    }
    pos += character.length;
  }
  out += '"';
}

}  // namespace kesh
