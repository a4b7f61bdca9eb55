// The user's regional settings from Windows itself: formats translated into the formatter's
// notation write what Windows writes for the same moment; names in the user's language.
#include "platform/locale_data.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/locale_moments.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

TEST(WindowsLocaleDataTest, RussianFormatsAndNames) {
  const LocaleData ru = LoadLocaleData("ru-RU");
  ExpectRussianFormatsAndNames(ru);
  // Linux locale names name the same locale.
  EXPECT_EQ(LoadLocaleData("ru_RU.UTF-8").long_date, ru.long_date);
}

// The moment is 13:05:09 on 29 February 2024, so the hour must become 1 with "PM", while minutes
// and seconds keep their leading zeros.
TEST(WindowsLocaleDataTest, UsEnglishUsesTwelveHourClock) {
  const LocaleData us = LoadLocaleData("en-US");
  EXPECT_EQ(us.date_separator, "/");
  EXPECT_EQ(us.am, "AM");
  EXPECT_EQ(us.pm, "PM");
  EXPECT_EQ(FormatDateTime(DefaultDateTimeFormat(us), UtcFields(kLeapDayAfternoon), us),
            "2/29/2024 1:05:09 PM");
  EXPECT_EQ(FormatDateTime("dddd mmmm", UtcFields(kLeapDayAfternoon), us), "Thursday February");
}

// The null format makes Windows use the locale's own, chosen by the flags. The returned length
// counts the terminating zero, hence the length - 1. A failed call returns 0 and gives "?", which
// shows up as a mismatch; without that check the view would get a length of -1.
std::string WindowsDate(const std::wstring& locale, DWORD flags, const SYSTEMTIME& time) {
  wchar_t text[128];
  const int length = ::GetDateFormatEx(locale.c_str(), flags, &time, nullptr, text, 128, nullptr);
  return length > 0 ? Utf8(std::wstring_view(text, length - 1)) : "?";
}

std::string WindowsTime(const std::wstring& locale, DWORD flags, const SYSTEMTIME& time) {
  wchar_t text[128];
  const int length = ::GetTimeFormatEx(locale.c_str(), flags, &time, nullptr, text, 128);
  return length > 0 ? Utf8(std::wstring_view(text, length - 1)) : "?";
}

class WindowsLocaleRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Each pattern in LocaleData is run through FormatDateTime and compared with the text Windows
// makes itself, so an error in translating the pattern or in formatting it shows here.
TEST_P(WindowsLocaleRoundTripTest, FormatterMatchesWindows) {
  const std::wstring locale = Wide(GetParam().locale);
  const LocaleData data = LoadLocaleData(GetParam().locale);
  for (const int64_t moment : {kLeapDayAfternoon, kJanuaryMorning}) {
    const SystemTime fields = UtcFields(moment);
    // The fields go in by position, and SYSTEMTIME puts the day of the week before the day.
    // Windows formats them as given, without a time zone shift, so both sides work on the same UTC
    // fields.
    const SYSTEMTIME time{static_cast<WORD>(fields.year),        static_cast<WORD>(fields.month),
                          static_cast<WORD>(fields.day_of_week), static_cast<WORD>(fields.day),
                          static_cast<WORD>(fields.hour),        static_cast<WORD>(fields.minute),
                          static_cast<WORD>(fields.second),      0};
    EXPECT_EQ(FormatDateTime(data.short_date, fields, data),
              WindowsDate(locale, DATE_SHORTDATE, time));
    EXPECT_EQ(FormatDateTime(data.long_time, fields, data), WindowsTime(locale, 0, time));
    // TIME_NOSECONDS drops the seconds from the locale's usual time format, so short_time is held
    // to that text.
    EXPECT_EQ(FormatDateTime(data.short_time, fields, data),
              WindowsTime(locale, TIME_NOSECONDS, time));
    if (GetParam().long_date_too) {
      EXPECT_EQ(FormatDateTime(data.long_date, fields, data),
                WindowsDate(locale, DATE_LONGDATE, time));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, WindowsLocaleRoundTripTest,
    ::testing::Values(RoundTripCase{"ru-RU", false}, RoundTripCase{"en-US", true},
                      RoundTripCase{"en-GB", true}, RoundTripCase{"de-DE", true},
                      RoundTripCase{"fr-FR", true}, RoundTripCase{"ja-JP", true},
                      RoundTripCase{"hu-HU", true}, RoundTripCase{"pl-PL", false}),
    [](const auto& info) {
      // GoogleTest allows no hyphen in a test name, so "ru-RU" becomes "ruRU". A locale added here
      // must contain a hyphen, or erase throws on the failed find.
      std::string name = info.param.locale;
      name.erase(name.find('-'), 1);
      return name;
    });

}  // namespace
}  // namespace kesh::test_support
