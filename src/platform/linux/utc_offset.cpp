#include <ctime>

#include "platform/file_time.h"

namespace kesh {

int64_t UtcOffsetAt(std::time_t moment) {
  // localtime_r need not read TZ again by itself; a changed TZ must count.
  tzset();
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace kesh
