// The text encodings met in registry export files besides UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// Texts are bytes, mostly UTF-8; a byte that is not valid UTF-8 (0x80 to 0xFF) is carried in
// UTF-16 as a lone low surrogate U+DC80 to U+DCFF, so every text comes back byte for byte.

// UTF-16LE code units to UTF-8; a lone surrogate U+DC80 to U+DCFF becomes the byte it carries,
// any other lone surrogate U+FFFD; a last odd byte is left out.
std::string Utf16LeToUtf8(std::string_view bytes);

// UTF-8 to UTF-16LE code units, each byte that is not valid UTF-8 as its lone surrogate.
std::string Utf8ToUtf16Le(std::string_view text);

// The text of an ANSI (REGEDIT4) file: unchanged when it is valid UTF-8, else read as
// Windows-1251.
std::string AnsiToUtf8(std::string_view text);

}  // namespace kesh
