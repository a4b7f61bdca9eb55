// Quoting of flat-list cells, applied to cell bytes that are already encoded.
#pragma once

#include <string>
#include <string_view>

#include "tree/report_settings.h"

namespace kesh {

// The delimiter byte of the flat list: DelimiterChar in Windows-1251 ("?" when it has none).
char DelimiterByte(const ReportSettings& settings);

// The cell, wrapped in double quotes or unchanged, by QuoteMode: never, dynamic (a blank, a double
// quote or the delimiter byte in the cell), always. Empty cells and HTML pages are never quoted.
// A wrapped cell doubles the double quotes inside it.
void AppendQuoted(std::string_view cell, const ReportSettings& settings, std::string& out);

}  // namespace kesh
