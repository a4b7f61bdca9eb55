/*
 * Turns Unix times into file times, shifts file times by a UTC offset and splits them into
 * calendar fields, in integer arithmetic alone. Results outside the 64-bit range are clamped to 0
 * or the largest value instead of wrapping. The split applies no offset, so local fields need the
 * shift first.
 */
#include "platform/file_time.h"

#include <limits>

namespace kesh {

namespace {

constexpr uint64_t kSecondsPerDay = 86'400;
constexpr int64_t kUnixEpochSeconds = 11'644'473'600;  // seconds from 1601-01-01 to 1970-01-01
constexpr uint64_t kMaxFileTime = std::numeric_limits<uint64_t>::max();

constexpr uint32_t kDaysFrom0000To1601 = 584'694;  // days from 0000-03-01 to 1601-01-01

struct CivilDate {
  int year;
  int month;
  int day;
};

// The proleptic Gregorian date of a day count since 0000-03-01 (H. Hinnant's civil_from_days for
// days that are never negative, in 32-bit arithmetic: every file time's day count fits).
CivilDate CivilFromDays(uint32_t days) {
  // Years start on March 1 here, so a leap day comes last. Day 584694 (1601-01-01) gives era 4,
  // day 306 of the era's year 0, shifted month 10 and day 1: January of 0 + 1600 + 1.
  const uint32_t era = days / 146'097;
  const uint32_t day_of_era = days - era * 146'097;
  // The quotients take out the leap days before the division by 365; the last one keeps day
  // 146096, the era's final day, in year 399 instead of 400.
  const uint32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const uint32_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const uint32_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

}  // namespace

uint64_t FileTimeFromUnix(int64_t seconds, uint32_t nanoseconds) {
  // Past this check the sum below cannot be negative, so unsigned wraparound for seconds before
  // 1970 still ends at the right value.
  if (seconds < -kUnixEpochSeconds) return 0;
  // Unsigned, so that seconds near the top of int64 cannot overflow.
  const uint64_t since_1601 =
      static_cast<uint64_t>(seconds) + static_cast<uint64_t>(kUnixEpochSeconds);
  // Dividing the limit finds an overflow before the multiplication could wrap.
  if (since_1601 > (kMaxFileTime - nanoseconds / 100) / kFileTimeUnitsPerSecond)
    return kMaxFileTime;
  return since_1601 * kFileTimeUnitsPerSecond + nanoseconds / 100;
}

uint64_t FileTimeToLocalFileTime(uint64_t utc, int64_t offset_seconds) {
  if (offset_seconds < 0) {
    const uint64_t shift = static_cast<uint64_t>(-offset_seconds) * kFileTimeUnitsPerSecond;
    return utc > shift ? utc - shift : 0;
  }
  const uint64_t shift = static_cast<uint64_t>(offset_seconds) * kFileTimeUnitsPerSecond;
  return utc > kMaxFileTime - shift ? kMaxFileTime : utc + shift;
}

SystemTime FileTimeToSystemTime(uint64_t file_time) {
  const uint64_t seconds = file_time / kFileTimeUnitsPerSecond;
  const uint64_t days = seconds / kSecondsPerDay;
  const uint64_t second_of_day = seconds % kSecondsPerDay;
  const CivilDate date = CivilFromDays(static_cast<uint32_t>(days) + kDaysFrom0000To1601);

  SystemTime time;
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  time.day_of_week = static_cast<int>((days + 1) % 7);  // 1601-01-01 was a Monday
  time.hour = static_cast<int>(second_of_day / 3600);
  time.minute = static_cast<int>(second_of_day / 60 % 60);
  time.second = static_cast<int>(second_of_day % 60);
  time.millisecond =
      static_cast<int>(file_time % kFileTimeUnitsPerSecond / kFileTimeUnitsPerMillisecond);
  return time;
}

}  // namespace kesh
