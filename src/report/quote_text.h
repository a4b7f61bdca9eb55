// Quoting of flat-list cells, applied to cell bytes that are already encoded.
#pragma once

#include <string>
#include <string_view>

#include "tree/report_settings.h"

namespace kesh {

// The delimiter byte of the flat list: DelimiterChar in Windows-1251 ("?" when it has none).
char DelimiterByte(std::string_view delimiter_char);

// The cell, wrapped in double quotes or unchanged: never, dynamic (a blank, a double quote or the
// delimiter byte in the cell), always; kNone never quotes. Empty cells are never quoted. A wrapped
// cell doubles the double quotes inside it.
void AppendQuoted(std::string_view cell, Quoting quoting, char delimiter, std::string& out);

}  // namespace kesh
