// The user's regional settings for dates and times, from the CLDR data that ICU ships (so a
// Russian user gets Russian names whatever glibc locales are generated). Patterns are translated
// into the notation that DateTimeFormatter reads.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kesh {

struct LocaleData {
  std::string short_date;                         // formatter notation, e.g. "dd.mm.yyyy"
  std::string long_date;                          // e.g. "d mmmm yyyy 'г.'"
  std::string short_time;                         // e.g. "hh:nn"
  std::string long_time;                          // e.g. "hh:nn:ss"
  std::string date_separator;                     // e.g. "."
  std::string time_separator;                     // e.g. ":"
  std::array<std::string, 12> short_month_names;  // January first
  std::array<std::string, 12> long_month_names;
  std::array<std::string, 7> short_day_names;  // Sunday first
  std::array<std::string, 7> long_day_names;
  std::string am;  // the text before noon
  std::string pm;  // the text after noon
};

// The locale data of a locale name such as "ru_RU.UTF-8", "ru", "en_US" or "C" (which gives the
// root locale's English data).
LocaleData LoadLocaleData(std::string_view locale_name);

// The name of the user's locale for times: LC_ALL, else LC_TIME, else LANG, else "C".
std::string UserTimeLocaleName();

// The locale default of the date and time format: the short date format, one blank, and the long
// time format.
std::string DefaultDateTimeFormat(const LocaleData& locale);

}  // namespace kesh
