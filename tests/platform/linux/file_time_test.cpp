/*
 * Checks the arithmetic between Unix seconds, 64-bit file times that count from 1601, and calendar
 * fields, along with the shift to local time. Fixed cases cover the ends of the range, and a long
 * walk compares the calendar with the C library. The offset test sets TZ itself, so its results do
 * not depend on the machine's zone.
 */
#include "platform/file_time.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "support/scoped_env.h"

namespace kesh {
namespace {

// A file time counts units of 100 nanoseconds.
constexpr uint64_t kUnitsPerSecond = 10'000'000;

struct CalendarCase {
  const char* label;
  uint64_t file_time;
  // Fractions of a millisecond are dropped, not rounded: the leap day case adds 7,899,999 units,
  // which is 789.9999 ms, and expects 789.
  SystemTime expected;
};

// SystemTime fields: year, month, day_of_week, day, hour, minute, second, millisecond.
const CalendarCase kCalendarCases[] = {
    {"zero is 1601-01-01, a Monday", 0, {1601, 1, 1, 1, 0, 0, 0, 0}},
    {"Unix epoch", kFileTimeUnixEpoch, {1970, 1, 4, 1, 0, 0, 0, 0}},
    {"leap day 2024 with milliseconds",
     kFileTimeUnixEpoch + 1'709'210'096 * kUnitsPerSecond + 7'899'999,
     {2024, 2, 4, 29, 12, 34, 56, 789}},
    {"last second of 9999",
     kFileTimeUnixEpoch + 253'402'300'799 * kUnitsPerSecond,
     {9999, 12, 5, 31, 23, 59, 59, 0}},
    {"largest signed file time", 0x7FFF'FFFF'FFFF'FFFFULL, {30828, 9, 4, 14, 2, 48, 5, 477}},
    {"largest file time", std::numeric_limits<uint64_t>::max(), {60056, 5, 0, 28, 5, 36, 10, 955}},
};

class FileTimeCalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(FileTimeCalendarTest, SplitsIntoCalendarFields) {
  const SystemTime got = FileTimeToSystemTime(GetParam().file_time);
  const SystemTime& want = GetParam().expected;
  EXPECT_EQ(got.year, want.year);
  EXPECT_EQ(got.month, want.month);
  EXPECT_EQ(got.day, want.day);
  EXPECT_EQ(got.day_of_week, want.day_of_week);
  EXPECT_EQ(got.hour, want.hour);
  EXPECT_EQ(got.minute, want.minute);
  EXPECT_EQ(got.second, want.second);
  EXPECT_EQ(got.millisecond, want.millisecond);
}

INSTANTIATE_TEST_SUITE_P(Stamps, FileTimeCalendarTest, ::testing::ValuesIn(kCalendarCases),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in the name of
                           // a case, so blanks, commas and hyphens of the label are replaced.
                           // Labels must still differ after that.
                           std::string name = info.param.label;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The calendar arithmetic agrees with the C library's UTC calendar over the whole range of years,
// before and after the Unix epoch.
TEST(FileTimeToSystemTimeTest, AgreesWithGmtimeFrom1601To9999) {
  constexpr int64_t kFirst = -11'644'473'600;              // 1601-01-01
  constexpr int64_t kLast = 253'402'300'799;               // 9999-12-31 23:59:59
  // The step is 97 days, 7 hours and 20 seconds, which makes about 31,500 moments over the range.
  constexpr int64_t kStep = 86'400 * 97 + 3'601 * 7 + 13;  // walks through every field
  for (int64_t seconds = kFirst; seconds <= kLast; seconds += kStep) {
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // The assertions in the loop end the test at the first mismatch, so one wrong rule does not
    // print thousands of failures.
    ASSERT_NE(gmtime_r(&moment, &utc), nullptr);
    const SystemTime got = FileTimeToSystemTime(FileTimeFromUnix(seconds, 0));
    // tm counts years from 1900 and months from 0, but its weekday starts at Sunday as 0, just as
    // day_of_week does.
    ASSERT_EQ(got.year, utc.tm_year + 1900) << seconds;
    ASSERT_EQ(got.month, utc.tm_mon + 1) << seconds;
    ASSERT_EQ(got.day, utc.tm_mday) << seconds;
    ASSERT_EQ(got.day_of_week, utc.tm_wday) << seconds;
    ASSERT_EQ(got.hour, utc.tm_hour) << seconds;
    ASSERT_EQ(got.minute, utc.tm_min) << seconds;
    ASSERT_EQ(got.second, utc.tm_sec) << seconds;
  }
}

TEST(FileTimeFromUnixTest, ConvertsAndClamps) {
  EXPECT_EQ(FileTimeFromUnix(0, 0), kFileTimeUnixEpoch);
  // 999,999,999 ns hold 9,999,999 whole units; with the 10,000,000 of the full second that makes
  // 19,999,999.
  EXPECT_EQ(FileTimeFromUnix(1, 999'999'999), kFileTimeUnixEpoch + 19'999'999);
  EXPECT_EQ(FileTimeFromUnix(-11'644'473'600, 0), 0u);
  // One second before 1601 would be negative, which an unsigned file time cannot hold, so it stays
  // at 0.
  EXPECT_EQ(FileTimeFromUnix(-11'644'473'601, 0), 0u);
  EXPECT_EQ(FileTimeFromUnix(std::numeric_limits<int64_t>::min(), 0), 0u);
  EXPECT_EQ(FileTimeFromUnix(std::numeric_limits<int64_t>::max(), 999'999'999),
            std::numeric_limits<uint64_t>::max());
}

TEST(FileTimeToLocalFileTimeTest, MovesByOffsetAndClamps) {
  constexpr uint64_t kHour = 3600 * kUnitsPerSecond;
  EXPECT_EQ(FileTimeToLocalFileTime(10 * kHour, 3 * 3600), 13 * kHour);
  EXPECT_EQ(FileTimeToLocalFileTime(10 * kHour, -5 * 3600), 5 * kHour);
  EXPECT_EQ(FileTimeToLocalFileTime(kHour, -5 * 3600), 0u);
  // Adding an hour here would wrap around to a small value; the result stops at the maximum
  // instead.
  EXPECT_EQ(FileTimeToLocalFileTime(std::numeric_limits<uint64_t>::max() - 1, 3600),
            std::numeric_limits<uint64_t>::max());
}

TEST(UtcOffsetAtTest, FollowsTzWithDaylightSaving) {
  constexpr std::time_t kJanuary = 1'704'067'200;  // 2024-01-01 00:00 UTC
  constexpr std::time_t kJuly = 1'719'792'000;     // 2024-07-01 00:00 UTC
  {
    const test_support::ScopedEnv zone("TZ", "UTC0");
    EXPECT_EQ(UtcOffsetAt(kJuly), 0);
  }
  {
    // POSIX zone strings count hours west of Greenwich as positive, so "MSK-3" lies three hours
    // east.
    const test_support::ScopedEnv zone("TZ", "MSK-3");
    EXPECT_EQ(UtcOffsetAt(kJanuary), 3 * 3600);
  }
  {
    // Daylight time runs from the second Sunday of March to the first Sunday of November, so July
    // is one hour ahead of January.
    const test_support::ScopedEnv zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(UtcOffsetAt(kJanuary), -5 * 3600);
    EXPECT_EQ(UtcOffsetAt(kJuly), -4 * 3600);
  }
}

}  // namespace
}  // namespace kesh
