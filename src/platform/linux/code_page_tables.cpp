#include "platform/code_page_source.h"

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kesh {
namespace {

// The code point of each upper-half byte of an ICU code page, or 0 where the byte is unassigned.
// C1 control codes count as unassigned: ICU fills the Windows-1251 gap at 0x98 with U+0098.
std::array<char32_t, 128> UpperHalfOf(const char* converter_name) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converter_name, &status),
                                                               &ucnv_close);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("ICU converter missing: ") + converter_name);
  }
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::array<char32_t, 128> codes{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char in = static_cast<char>(byte);
    UChar out[2];
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t length = ucnv_toUChars(converter.get(), out, 2, &in, 1, &status);
    if (U_SUCCESS(status) && length == 1 && !(out[0] >= 0x80 && out[0] <= 0x9F)) {
      codes[byte - 0x80] = out[0];
    }
  }
  return codes;
}

}  // namespace

std::array<char32_t, 128> UpperHalfOf(SystemCodePage page) {
  return UpperHalfOf(page == SystemCodePage::kWindows1251 ? "windows-1251" : "ibm-866");
}

}  // namespace kesh
