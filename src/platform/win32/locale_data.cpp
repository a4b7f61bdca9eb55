// The user's regional settings as Windows keeps them (GetLocaleInfoEx). Windows' date and time
// pictures ("dd.MM.yyyy", "h:mm:ss tt") differ from ICU's patterns only in a few letters, so they
// are made ICU patterns first and then translated like those.
#include "platform/locale_data.h"

#include <windows.h>

#include "platform/icu_pattern.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

// "ru_RU.UTF-8" and "ru-RU" -> L"ru-RU"; the C and POSIX locales -> the invariant locale (L"").
std::wstring WindowsLocaleName(std::string_view locale_name) {
  locale_name = locale_name.substr(0, locale_name.find_first_of(".@"));
  if (locale_name == "C" || locale_name == "POSIX") return {};
  std::wstring name = win32::WideFromUtf8(locale_name);
  for (wchar_t& c : name)
    if (c == L'_') c = L'-';
  return name;
}

std::string LocaleText(const std::wstring& locale, LCTYPE type) {
  wchar_t text[LOCALE_NAME_MAX_LENGTH * 4];
  const int length = ::GetLocaleInfoEx(locale.c_str(), type, text, std::size(text));
  return length > 0 ? win32::Utf8FromWide(std::wstring_view(text, length - 1)) : std::string();
}

// A Windows picture as an ICU pattern: "ddd" and "dddd" are day names (ICU "EEE", "EEEE"), "t"
// and "tt" the am/pm text ("a"), "g" the era ("G"); quoted text stays as it is.
std::string IcuPatternOf(std::string_view picture) {
  std::string pattern;
  bool quoted = false;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'' || quoted) {
      quoted = quoted != (c == '\'');
      pattern += c;
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    if (c == 'd' && run >= 3) {
      pattern.append(run == 3 ? 3 : 4, 'E');
    } else if (c == 't') {
      pattern += 'a';
    } else if (c == 'g') {
      pattern.append(run, 'G');
    } else {
      pattern.append(run, c);
    }
    i += run;
  }
  return pattern;
}

template <size_t N>
void LoadNames(const std::wstring& locale, LCTYPE first, std::array<std::string, N>& names) {
  for (size_t i = 0; i < N; ++i) names[i] = LocaleText(locale, first + static_cast<LCTYPE>(i));
}

}  // namespace

LocaleData LoadLocaleData(std::string_view locale_name) {
  const std::wstring locale = WindowsLocaleName(locale_name);
  const std::string short_date = IcuPatternOf(LocaleText(locale, LOCALE_SSHORTDATE));
  const std::string long_date = IcuPatternOf(LocaleText(locale, LOCALE_SLONGDATE));
  const std::string short_time = IcuPatternOf(LocaleText(locale, LOCALE_SSHORTTIME));
  const std::string long_time = IcuPatternOf(LocaleText(locale, LOCALE_STIMEFORMAT));

  LocaleData data;
  SetFormatsFromIcu({short_date, long_date, short_time, long_time}, data);
  LoadNames(locale, LOCALE_SMONTHNAME1, data.long_month_names);
  LoadNames(locale, LOCALE_SABBREVMONTHNAME1, data.short_month_names);
  // Windows counts the days from Monday (LOCALE_SDAYNAME1), the formatter from Sunday.
  std::array<std::string, 7> from_monday;
  LoadNames(locale, LOCALE_SDAYNAME1, from_monday);
  for (size_t i = 0; i < 7; ++i) data.long_day_names[(i + 1) % 7] = from_monday[i];
  LoadNames(locale, LOCALE_SABBREVDAYNAME1, from_monday);
  for (size_t i = 0; i < 7; ++i) data.short_day_names[(i + 1) % 7] = from_monday[i];
  data.am = LocaleText(locale, LOCALE_S1159);
  data.pm = LocaleText(locale, LOCALE_S2359);
  return data;
}

std::string UserTimeLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  const int length = ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  return length > 1 ? win32::Utf8FromWide(std::wstring_view(name, length - 1)) : std::string("C");
}

}  // namespace kesh
