// Quoting of flat-list cells, applied to cell bytes that are already encoded.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_codec.h"
#include "tree/report_settings.h"

namespace kesh {

// The delimiter byte of the flat list: DelimiterChar in Windows-1251 ("?" when it has none).
char DelimiterByte(std::string_view delimiter_char);

// The delimiter's bytes in a flat list of the code page: the character itself in UTF-8 ("?" for
// an invalid byte or a C1 control code), else its Windows-1251 byte, which a list in code page
// 866 writes unconverted too.
std::string DelimiterText(std::string_view delimiter_char, CodePage code_page);

// The cell, wrapped in double quotes or unchanged: never, dynamic (a blank, a double quote or the
// delimiter in the cell), always; kNone never quotes. Empty cells are never quoted. A wrapped
// cell doubles the double quotes inside it.
void AppendQuoted(std::string_view cell, Quoting quoting, std::string_view delimiter,
                  std::string& out);

}  // namespace kesh
