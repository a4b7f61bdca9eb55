#include <windows.h>

#include "platform/file_time.h"
#include "platform/win32/dword_pair.h"

namespace kesh {

// The offset of the user's time zone, daylight saving as it stands at that moment.
int64_t UtcOffsetAt(std::time_t moment) {
  TIME_ZONE_INFORMATION zone;
  if (::GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  const uint64_t file_time = FileTimeFromUnix(moment, 0);
  const FILETIME utc{static_cast<DWORD>(file_time), static_cast<DWORD>(file_time >> 32)};
  SYSTEMTIME utc_fields;
  SYSTEMTIME local_fields;
  FILETIME local;
  if (!::FileTimeToSystemTime(&utc, &utc_fields) ||
      !::SystemTimeToTzSpecificLocalTime(&zone, &utc_fields, &local_fields) ||
      !::SystemTimeToFileTime(&local_fields, &local))
    return 0;
  const uint64_t local_time = win32::FileTimeOf(local);
  return (static_cast<int64_t>(local_time) - static_cast<int64_t>(file_time)) / 10'000'000;
}

}  // namespace kesh
