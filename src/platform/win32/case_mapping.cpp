#include "platform/case_mapping.h"

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

namespace kesh {
namespace {

// The upper and lower case of every unit of the Basic Multilingual Plane in the user's locale,
// mapped once in two calls; surrogates and characters without a case map to themselves.
struct BmpCases {
  std::unique_ptr<std::array<wchar_t, 0x10000>> upper{new std::array<wchar_t, 0x10000>};
  std::unique_ptr<std::array<wchar_t, 0x10000>> lower{new std::array<wchar_t, 0x10000>};
};

void MapAll(DWORD how, std::array<wchar_t, 0x10000>& table) {
  std::vector<wchar_t> source(table.size());
  for (size_t unit = 0; unit < source.size(); ++unit)
    source[unit] =
        (unit >= 0xD800 && unit < 0xE000) || unit == 0 ? L' ' : static_cast<wchar_t>(unit);
  const int mapped = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, how | LCMAP_LINGUISTIC_CASING,
                                     source.data(), static_cast<int>(source.size()), table.data(),
                                     static_cast<int>(table.size()), nullptr, nullptr, 0);
  // Upper- and lower-casing keep the number of units; anything else maps nothing.
  for (size_t unit = 0; unit < table.size(); ++unit) {
    if (mapped != static_cast<int>(table.size()) || source[unit] != static_cast<wchar_t>(unit))
      table[unit] = static_cast<wchar_t>(unit);
  }
}

const BmpCases& Cases() {
  static const BmpCases cases = [] {
    BmpCases made;
    MapAll(LCMAP_UPPERCASE, *made.upper);
    MapAll(LCMAP_LOWERCASE, *made.lower);
    return made;
  }();
  return cases;
}

// A character outside the Basic Multilingual Plane, mapped on its own.
char32_t MapSupplementary(char32_t code, DWORD how) {
  const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)),
                           static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
  wchar_t mapped[2];
  if (::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, how | LCMAP_LINGUISTIC_CASING, pair, 2, mapped, 2,
                      nullptr, nullptr, 0) != 2 ||
      mapped[0] < 0xD800 || mapped[0] >= 0xDC00)
    return code;
  return 0x10000 + ((static_cast<char32_t>(mapped[0]) - 0xD800) << 10) + (mapped[1] - 0xDC00);
}

char32_t Map(char32_t code, bool upper) {
  if (code >= 0x110000) return code;
  if (code >= 0x10000) return MapSupplementary(code, upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE);
  const BmpCases& cases = Cases();
  return (upper ? *cases.upper : *cases.lower)[code];
}

}  // namespace

char32_t UpperCaseOf(char32_t code) { return Map(code, true); }

char32_t LowerCaseOf(char32_t code) { return Map(code, false); }

// The lower case of the upper case: "ſ" and "s", "ς" and "σ" fold together, as in Unicode's
// simple case folding.
char32_t FoldedCaseOf(char32_t code) { return LowerCaseOf(UpperCaseOf(code)); }

}  // namespace kesh
