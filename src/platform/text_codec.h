// Text at the result file's edge: UTF-8 inside the program; outside, one of two single-byte code
// pages or UTF-8 itself; and names shown on a terminal.
//
// Every text that goes into a result file passes through one of these encoders, which append to
// a caller's buffer (no allocation per call once the buffer has grown). All of them write "?" for
// control characters (below 0x20, 0x7F and the C1 codes) and for bytes that are not valid UTF-8,
// so a name can never split a line. In a single-byte code page, characters that Windows-1251
// lacks become "?" (plain text) or a numeric character reference (HTML); in UTF-8 every other
// character is written as itself. Code page 866 is reached only through 1251, as ConvertToDos
// does.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

enum class CodePage { kWin1251, kDos866, kUtf8 };

// Appends utf8 encoded in the code page; unencodable characters become "?".
void EncodeText(std::string_view utf8, CodePage code_page, std::string& out);

// Appends utf8 for an HTML cell: "&", "<", ">" and "\"" escaped as entities. A page in UTF-8
// writes every other character as itself; any other page is Windows-1251, with the characters
// that Windows-1251 lacks written as "&#N;" (decimal code point).
void EncodeHtmlText(std::string_view utf8, CodePage page, std::string& out);

// Appends utf8 for raw HTML the user typed (title text): nothing escaped, the characters written
// as EncodeHtmlText writes them.
void EncodeHtmlRaw(std::string_view utf8, CodePage page, std::string& out);

// Appends utf8 for a terminal (standard error), still UTF-8, with control characters (C0, DEL and
// C1) and bytes that are not valid UTF-8 as "?": a name can neither start an escape sequence nor
// break the line.
void EncodeTerminalText(std::string_view utf8, std::string& out);

// Windows-1251 bytes to code page 866 bytes, byte for byte (same length); a 1251 character that
// code page 866 lacks becomes "?".
std::string ConvertToDos(std::string_view win1251);

// The Windows-1251 byte of one character given as UTF-8, or -1 when it has none (or the text is
// not exactly one character).
int Win1251Byte(std::string_view utf8_char);

}  // namespace kesh
