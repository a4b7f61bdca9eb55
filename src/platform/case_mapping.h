// The simple case mapping of one character, as the system gives it: ICU's Unicode data on Linux,
// the system's linguistic casing on Windows. unicode_case.h builds texts and keys from these.
#pragma once

namespace kesh {

// The upper, lower and folded case of a code point; the code point itself where it has none.
char32_t UpperCaseOf(char32_t code);
char32_t LowerCaseOf(char32_t code);
char32_t FoldedCaseOf(char32_t code);

}  // namespace kesh
