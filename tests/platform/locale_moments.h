// Two moments that the tests of the locale data format, the locales they format them in, and what
// the Russian locale gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/locale_data.h"

namespace kesh::test_support {

inline constexpr int64_t kLeapDayAfternoon = 1'709'211'909;  // 2024-02-29 13:05:09 UTC, Thursday
inline constexpr int64_t kJanuaryMorning = 1'704'618'184;    // 2024-01-07 09:03:04 UTC, Sunday

inline SystemTime UtcFields(int64_t unix_seconds) {
  return FileTimeToSystemTime(FileTimeFromUnix(unix_seconds, 0));
}

// A locale whose formats are checked against the system's own formatting.
struct RoundTripCase {
  const char* locale;
  bool long_date_too;  // the locale's month names in dates equal the stand-alone ones
};

// What the Russian locale gives on every system: its formats, and its names in the nominative, as
// a calendar heading shows them.
inline void ExpectRussianFormatsAndNames(const LocaleData& ru) {
  EXPECT_EQ(ru.short_date, "dd.mm.yyyy");
  EXPECT_EQ(ru.short_time, "hh:nn");
  EXPECT_EQ(ru.long_time, "hh:nn:ss");
  EXPECT_EQ(ru.date_separator, ".");
  EXPECT_EQ(ru.time_separator, ":");
  EXPECT_EQ(DefaultDateTimeFormat(ru), "dd.mm.yyyy hh:nn:ss");
  EXPECT_EQ(ru.long_month_names[0], "январь");
  EXPECT_EQ(ru.long_month_names[11], "декабрь");
  EXPECT_EQ(ru.long_day_names[0], "воскресенье");
  EXPECT_EQ(ru.long_day_names[1], "понедельник");
  EXPECT_EQ(FormatDateTime("dddd d mmmm", UtcFields(kJanuaryMorning), ru), "воскресенье 7 январь");
  EXPECT_EQ(FormatDateTime("", UtcFields(kLeapDayAfternoon), ru), "29.02.2024 13:05:09");
  for (const std::string& name : ru.short_month_names) EXPECT_FALSE(name.empty());
  for (const std::string& name : ru.short_day_names) EXPECT_FALSE(name.empty());
}

}  // namespace kesh::test_support
