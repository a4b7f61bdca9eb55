/*
 * Builds the conversion tables between Windows-1251, Unicode and DOS code page 866 from ICU's
 * converters. GetCodePageTables runs BuildTables on first use and then hands out the same constant
 * object; UpperHalfOf supplies the upper half of each code page, from which the reverse and the
 * byte-to-byte tables are derived.
 */
#include "platform/code_page_tables.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace kesh {
namespace {

constexpr uint8_t kSubstitute = '?';

// The code point of each upper-half byte of an ICU code page, or 0 where the byte is unassigned.
// C1 control codes count as unassigned: ICU fills the Windows-1251 gap at 0x98 with U+0098.
std::array<char32_t, 128> UpperHalfOf(const char* converter_name) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converter_name, &status),
                                                               &ucnv_close);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("ICU converter missing: ") + converter_name);
  }
  // ICU's default callback would turn an unassigned byte into a replacement character; stopping
  // makes it an error, which leaves the entry 0.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::array<char32_t, 128> codes{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char in = static_cast<char>(byte);
    UChar out[2];
    // ICU calls do nothing when status already holds a failure, so one unassigned byte would blank
    // all later ones.
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t length = ucnv_toUChars(converter.get(), out, 2, &in, 1, &status);
    if (U_SUCCESS(status) && length == 1 && !(out[0] >= 0x80 && out[0] <= 0x9F)) {
      codes[byte - 0x80] = out[0];
    }
  }
  return codes;
}

CodePageTables BuildTables() {
  const std::array<char32_t, 128> win1251 = UpperHalfOf("windows-1251");
  const std::array<char32_t, 128> dos866 = UpperHalfOf("ibm-866");

  CodePageTables tables;
  tables.win1251_codes = win1251;
  char32_t highest = 0;
  for (char32_t code : win1251) highest = std::max(highest, code);
  // Indexed by code point up to the highest one used, so a larger code must be checked before
  // lookup. 0 means no upper-half byte, which holds for ASCII codes too.
  tables.win1251_from_code.assign(highest + 1, 0);
  for (int i = 0; i < 128; ++i) {
    if (win1251[i] != 0) tables.win1251_from_code[win1251[i]] = static_cast<uint8_t>(0x80 + i);
  }

  for (int byte = 0; byte < 0x80; ++byte)
    tables.dos_from_win1251[byte] = static_cast<uint8_t>(byte);
  for (int i = 0; i < 128; ++i) {
    uint8_t dos_byte = kSubstitute;
    // Byte 0xC0 is U+0410, found at j = 0 in page 866, so it maps to 0x80. An unassigned byte
    // skips the search, as its 0 could match an unassigned entry there.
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
  // Initialised once even with several threads calling; if building throws, the next call tries
  // again.
  static const CodePageTables tables = BuildTables();
  return tables;
}

}  // namespace kesh
