// File times: 100-nanosecond units since 1601-01-01 UTC, as the report stores them.
#pragma once

#include <cstdint>
#include <ctime>

namespace kesh {

inline constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;  // 1970-01-01 as a file time
inline constexpr uint64_t kFileTimeUnitsPerSecond = 10'000'000;
inline constexpr uint64_t kFileTimeUnitsPerMillisecond = 10'000;

// A file time from a Unix time; times before 1601 give 0.
uint64_t FileTimeFromUnix(int64_t seconds, uint32_t nanoseconds);

// The offset from UTC, in seconds, in force at the given moment in the process's time zone
// (TZ honoured), daylight saving included.
int64_t UtcOffsetAt(std::time_t moment);

// The local file time: the UTC file time moved by the offset (in seconds) fixed for the build.
uint64_t FileTimeToLocalFileTime(uint64_t utc, int64_t offset_seconds);

struct SystemTime {
  int year = 1601;
  int month = 1;        // 1..12
  int day_of_week = 1;  // 0 Sunday .. 6 Saturday
  int day = 1;          // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Calendar fields of a file time (proleptic Gregorian calendar, no time zone applied).
SystemTime FileTimeToSystemTime(uint64_t file_time);

}  // namespace kesh
