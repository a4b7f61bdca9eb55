#include "platform/locale_data.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <cstdlib>
#include <memory>

#include "platform/icu_pattern.h"

namespace kesh {

namespace {

// The C locale takes English names, and the neutral ISO-like formats of the root locale rather
// than American ones.
constexpr const char* kPosixIcuLocale = "en_US_POSIX";

// "ru_RU.UTF-8@euro" -> "ru_RU"; the C and POSIX locales -> "".
std::string IcuLocaleName(std::string_view locale_name) {
  locale_name = locale_name.substr(0, locale_name.find_first_of(".@"));
  if (locale_name == "C" || locale_name == "POSIX") return {};
  return std::string(locale_name);
}

// Blanks that no single-byte code page holds (CLDR puts a narrow no-break space before am/pm)
// become plain blanks.
std::string PlainBlanks(std::string_view pattern) {
  std::string plain;
  while (!pattern.empty()) {
    if (pattern.starts_with("\u202F") || pattern.starts_with("\u2009")) {
      plain += ' ';
      pattern.remove_prefix(3);
    } else {
      plain += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return plain;
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// The pattern of an ICU date or time format, or fallback when ICU has none.
std::string PatternOf(icu::DateFormat* format, std::string_view fallback) {
  const std::unique_ptr<icu::DateFormat> owned(format);
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(owned.get());
  if (simple == nullptr) return std::string(fallback);
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return PlainBlanks(ToUtf8(pattern));
}

// Copies ICU's names into names; ICU's arrays of day names start with an unused entry.
template <size_t N>
void CopyNames(const icu::UnicodeString* icu_names, int32_t count, int32_t first,
               std::array<std::string, N>& names) {
  for (size_t i = 0; i < N && first + static_cast<int32_t>(i) < count; ++i) {
    names[i] = ToUtf8(icu_names[first + i]);
  }
}

void LoadNames(const icu::Locale& locale, LocaleData& data) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return;
  using Symbols = icu::DateFormatSymbols;
  int32_t count = 0;
  // Stand-alone month names are the nominative ones ("январь", not "января").
  const icu::UnicodeString* names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
  CopyNames(names, count, 0, data.long_month_names);
  names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  CopyNames(names, count, 0, data.short_month_names);
  names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
  CopyNames(names, count, UCAL_SUNDAY, data.long_day_names);
  names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
  CopyNames(names, count, UCAL_SUNDAY, data.short_day_names);
  names = symbols.getAmPmStrings(count);
  if (count >= 2) {
    data.am = ToUtf8(names[0]);
    data.pm = ToUtf8(names[1]);
  }
}

}  // namespace

LocaleData LoadLocaleData(std::string_view locale_name) {
  const std::string icu_name = IcuLocaleName(locale_name);
  const bool posix = icu_name.empty();
  const icu::Locale locale(posix ? kPosixIcuLocale : icu_name.c_str());
  const icu::Locale& patterns = posix ? icu::Locale::getRoot() : locale;
  using Format = icu::DateFormat;
  const std::string short_date =
      PatternOf(Format::createDateInstance(Format::kShort, patterns), "y-MM-dd");
  const std::string long_date =
      PatternOf(Format::createDateInstance(Format::kLong, patterns), "y MMMM d");
  const std::string short_time =
      PatternOf(Format::createTimeInstance(Format::kShort, patterns), "HH:mm");
  // The medium time is the one with seconds.
  const std::string long_time =
      PatternOf(Format::createTimeInstance(Format::kMedium, patterns), "HH:mm:ss");

  LocaleData data;
  SetFormatsFromIcu({short_date, long_date, short_time, long_time}, data);
  LoadNames(locale, data);
  return data;
}

std::string UserTimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace kesh
