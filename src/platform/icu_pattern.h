// ICU date and time patterns ("dd.MM.y", "h:mm a") in the notation that DateTimeFormatter reads
// ("dd.mm.yyyy", "h:nn ampm").
#pragma once

#include <string>
#include <string_view>

#include "platform/locale_data.h"

namespace kesh {

// The first literal character that stands between two fields of an ICU pattern ("." in
// "dd.MM.y"), or fallback when no literal stands between fields.
std::string IcuFieldSeparator(std::string_view icu_pattern, std::string_view fallback);

// The ICU pattern in formatter notation. Fields the formatter has no specifier for (time zones,
// eras, week numbers) are left out. Literal text is kept; where the formatter would read it as a
// specifier (letters, quotes, a "/" or ":" that differs from the locale's separator) it is quoted.
std::string TranslateIcuPattern(std::string_view icu_pattern, std::string_view date_separator,
                                std::string_view time_separator);

// The four formats of a locale as ICU patterns.
struct IcuFormats {
  std::string_view short_date;
  std::string_view long_date;
  std::string_view short_time;
  std::string_view long_time;
};

// Sets the formats of data and its separators (the short date's and the long time's) from them.
void SetFormatsFromIcu(const IcuFormats& formats, LocaleData& data);

}  // namespace kesh
