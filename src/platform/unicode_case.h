// Case and ordering of UTF-8 texts: Unicode simple case mapping (Latin, Cyrillic with Ё/ё, and
// the rest), applied character by character; bytes that are not valid UTF-8 are kept unchanged.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);

// A key whose byte order (memcmp, shorter prefix first) is the order of names: character by
// character, the Windows-1251 byte of the upper-cased character; characters outside that code
// page (and bytes that are not valid UTF-8) come after all of its characters, in code-point order.
// Appends to key (cleared first).
void NameSortKey(std::string_view utf8, std::string& key);

// Compares two texts without regard to case (simple case folding), for sorted lists of names:
// negative, zero or positive.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether two texts are equal without regard to case (simple case folding).
bool EqualNoCase(std::string_view a, std::string_view b);

// The simple case folding of each character (an invalid byte keeps its invalid-byte code): equal
// for two texts exactly when EqualNoCase is true, so it can key a lookup of names.
std::u32string CaseFolded(std::string_view utf8);

}  // namespace kesh
