#include "platform/collation.h"

#include <windows.h>

#include "platform/unicode_case.h"
#include "platform/win32/wide_text.h"

namespace kesh {

// The order of the system's sorted list boxes: the user's locale, case not counted.
int CollateNoCase(std::string_view a, std::string_view b) {
  const std::wstring wide_a = win32::WideFromUtf8(a);
  const std::wstring wide_b = win32::WideFromUtf8(b);
  const int result = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wide_a.data(),
                                       static_cast<int>(wide_a.size()), wide_b.data(),
                                       static_cast<int>(wide_b.size()), nullptr, nullptr, 0);
  if (result == 0) return CompareNoCase(a, b);
  return result - CSTR_EQUAL;
}

}  // namespace kesh
