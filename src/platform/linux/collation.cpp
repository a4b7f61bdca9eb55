/*
 * Compares two UTF-8 strings by the user's collation rules with case ignored. The environment is
 * read once, when the first comparison builds the collator that later ones share, so later changes
 * to the variables have no effect. CompareNoCase decides instead when ICU gives no collator or
 * fails in a comparison.
 */
#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/unicode_case.h"

namespace kesh {

namespace {

std::string UserCollationLocale() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name(value);
    // Cuts the encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    // C and POSIX end the search with an empty name, which selects ICU's root locale, so LC_ALL=C
    // overrides a LANG of "ru_RU".
    return name == "C" || name == "POSIX" ? std::string() : name;
  }
  return {};
}

// One collator for the process, made on first use; ICU collators may be shared for comparing.
const icu::Collator* UserCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    const std::string name = UserCollationLocale();
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(
        name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str()), status));
    // The null result is kept in the static too, so a failed creation is not tried again.
    if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
    made->setStrength(icu::Collator::SECONDARY);  // letters and accents count, case does not
    return made;
  }();
  return collator.get();
}

}  // namespace

int CollateNoCase(std::string_view a, std::string_view b) {
  const icu::Collator* collator = UserCollator();
  if (collator == nullptr) return CompareNoCase(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return CompareNoCase(a, b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace kesh
