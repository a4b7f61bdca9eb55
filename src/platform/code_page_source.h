// Where the code page tables (code_page_tables.h) come from: the system's own converter, asked
// once for each byte of the upper half (ICU on Linux; on Windows MultiByteToWideChar with the code
// page named, never the ANSI or OEM code page of the user's locale).
#pragma once

#include <array>

namespace kesh {

enum class SystemCodePage { kWindows1251, kDos866 };

// The code point of each byte from 0x80 up, or 0 where the byte is unassigned. C1 control codes
// count as unassigned (converters fill the Windows-1251 gap at 0x98 with U+0098). Throws
// std::runtime_error when the system has no converter for the code page.
std::array<char32_t, 128> UpperHalfOf(SystemCodePage page);

}  // namespace kesh
