/*
 * Derives both lookup tables from the converters' upper halves: one by inverting the code list,
 * the other by searching code page 866 for the same code point. The result lives in a
 * function-local static, so if a converter throws, nothing is kept and the next call builds again.
 */
#include <algorithm>

#include "platform/code_page_source.h"
#include "platform/code_page_tables.h"

namespace kesh {
namespace {

constexpr uint8_t kSubstitute = '?';

CodePageTables BuildTables() {
  const std::array<char32_t, 128> win1251 = UpperHalfOf(SystemCodePage::kWindows1251);
  const std::array<char32_t, 128> dos866 = UpperHalfOf(SystemCodePage::kDos866);

  CodePageTables tables;
  tables.win1251_codes = win1251;
  char32_t highest = 0;
  for (char32_t code : win1251) highest = std::max(highest, code);
  tables.win1251_from_code.assign(highest + 1, 0);
  for (int i = 0; i < 128; ++i) {
    if (win1251[i] != 0) tables.win1251_from_code[win1251[i]] = static_cast<uint8_t>(0x80 + i);
  }

  for (int byte = 0; byte < 0x80; ++byte)
    tables.dos_from_win1251[byte] = static_cast<uint8_t>(byte);
  for (int i = 0; i < 128; ++i) {
    uint8_t dos_byte = kSubstitute;
    // Zero marks an unassigned byte, not a character; skipping the search keeps it from matching
    // another zero and leaves "?".
    for (int j = 0; j < 128 && win1251[i] != 0; ++j) {
      if (dos866[j] == win1251[i]) {
        dos_byte = static_cast<uint8_t>(0x80 + j);
        break;
      }
    }
    tables.dos_from_win1251[0x80 + i] = dos_byte;
  }
  return tables;
}

}  // namespace

const CodePageTables& GetCodePageTables() {
  static const CodePageTables tables = BuildTables();
  return tables;
}

}  // namespace kesh
