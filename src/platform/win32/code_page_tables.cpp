/*
 * Builds the upper half of a code page's decoding table by asking Windows to convert each byte by
 * itself.
 */
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/code_page_source.h"

namespace kesh {

std::array<char32_t, 128> UpperHalfOf(SystemCodePage page) {
  const UINT code_page = page == SystemCodePage::kWindows1251 ? 1251 : 866;
  if (!::IsValidCodePage(code_page))
    throw std::runtime_error("code page missing: " + std::to_string(code_page));
  std::array<char32_t, 128> codes{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t out[2];
    const int length = ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    // A byte that does not decode, or decodes to U+0080 through U+009F, keeps the initial 0.
    if (length == 1 && !(out[0] >= 0x80 && out[0] <= 0x9F)) codes[byte - 0x80] = out[0];
  }
  return codes;
}

}  // namespace kesh
