// The program's one integer parser, shared by the depth field, stored depths, the command line and
// the command line's typed values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kesh {

// Parses a whole 32-bit signed number: leading blanks and one sign allowed; a hexadecimal number
// may follow "$", "x", "X", "0x" or "0X"; nothing may follow the digits; an empty text, a text
// without digits and a number outside the 32-bit range are invalid. Hexadecimal numbers take the
// 32-bit pattern (so "$FFFFFFFF" is -1).
std::optional<int32_t> ParseInteger(std::string_view text);

// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(char c);

// The depth of a text: the parsed number when it lies in 1..255, else 255.
int32_t ParseDepth(std::string_view text);

}  // namespace kesh
