/*
 * Maps single code points through ICU's simple case functions, so a character with a longer full
 * uppercase, such as U+00DF, is not expanded.
 */
#include "platform/case_mapping.h"

#include <unicode/uchar.h>

namespace kesh {

char32_t UpperCaseOf(char32_t code) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(code)));
}

char32_t LowerCaseOf(char32_t code) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(code)));
}

char32_t FoldedCaseOf(char32_t code) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(code), U_FOLD_CASE_DEFAULT));
}

}  // namespace kesh
