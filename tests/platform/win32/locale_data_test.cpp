// The user's regional settings from Windows itself: formats translated into the formatter's
// notation write what Windows writes for the same moment; names in the user's language.
#include "platform/locale_data.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

constexpr int64_t kLeapDayAfternoon = 1'709'211'909;  // 2024-02-29 13:05:09 UTC, a Thursday
constexpr int64_t kJanuaryMorning = 1'704'618'184;    // 2024-01-07 09:03:04 UTC, a Sunday

SystemTime UtcFields(int64_t unix_seconds) {
  return FileTimeToSystemTime(FileTimeFromUnix(unix_seconds, 0));
}

TEST(WindowsLocaleDataTest, RussianFormatsAndNames) {
  const LocaleData ru = LoadLocaleData("ru-RU");
  EXPECT_EQ(ru.short_date, "dd.mm.yyyy");
  EXPECT_EQ(ru.long_time, "hh:nn:ss");
  EXPECT_EQ(DefaultDateTimeFormat(ru), "dd.mm.yyyy hh:nn:ss");
  EXPECT_EQ(ru.long_month_names[0], "январь");
  EXPECT_EQ(ru.long_month_names[11], "декабрь");
  EXPECT_EQ(ru.long_day_names[0], "воскресенье");
  EXPECT_EQ(ru.long_day_names[1], "понедельник");
  EXPECT_EQ(FormatDateTime("dddd d mmmm", UtcFields(kJanuaryMorning), ru), "воскресенье 7 январь");
  EXPECT_EQ(FormatDateTime("", UtcFields(kLeapDayAfternoon), ru), "29.02.2024 13:05:09");
  // Linux locale names name the same locale.
  EXPECT_EQ(LoadLocaleData("ru_RU.UTF-8").long_date, ru.long_date);
}

TEST(WindowsLocaleDataTest, UsEnglishUsesTwelveHourClock) {
  const LocaleData us = LoadLocaleData("en-US");
  EXPECT_EQ(us.date_separator, "/");
  EXPECT_EQ(us.am, "AM");
  EXPECT_EQ(us.pm, "PM");
  EXPECT_EQ(FormatDateTime(DefaultDateTimeFormat(us), UtcFields(kLeapDayAfternoon), us),
            "2/29/2024 1:05:09 PM");
  EXPECT_EQ(FormatDateTime("dddd mmmm", UtcFields(kLeapDayAfternoon), us), "Thursday February");
}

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

struct RoundTripCase {
  const char* locale;
  bool long_date_too;  // no genitive month names in dates
};

class WindowsLocaleRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WindowsLocaleRoundTripTest, FormatterMatchesWindows) {
  const std::wstring locale = Wide(GetParam().locale);
  const LocaleData data = LoadLocaleData(GetParam().locale);
  for (const int64_t moment : {kLeapDayAfternoon, kJanuaryMorning}) {
    const SystemTime fields = UtcFields(moment);
    const SYSTEMTIME time{static_cast<WORD>(fields.year),        static_cast<WORD>(fields.month),
                          static_cast<WORD>(fields.day_of_week), static_cast<WORD>(fields.day),
                          static_cast<WORD>(fields.hour),        static_cast<WORD>(fields.minute),
                          static_cast<WORD>(fields.second),      0};
    EXPECT_EQ(FormatDateTime(data.short_date, fields, data),
              WindowsDate(locale, DATE_SHORTDATE, time));
    EXPECT_EQ(FormatDateTime(data.long_time, fields, data), WindowsTime(locale, 0, time));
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
      std::string name = info.param.locale;
      name.erase(name.find('-'), 1);
      return name;
    });

}  // namespace
}  // namespace kesh::test_support
