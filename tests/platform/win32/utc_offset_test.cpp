// The offset of the user's time zone at a moment, daylight saving as it stands then. These tests
// run with TZ=Europe/Berlin (tests/CMakeLists.txt), which Wine makes the Windows zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "platform/file_time.h"

namespace kesh {
namespace {

TEST(WindowsUtcOffsetTest, FollowsDaylightSavingOfTheMoment) {
  const char* zone = std::getenv("TZ");
  if (zone == nullptr || std::string_view(zone) != "Europe/Berlin")
    GTEST_SKIP() << "TZ is not Berlin";
  EXPECT_EQ(UtcOffsetAt(1'704'618'184), 3600);  // 2024-01-07
  EXPECT_EQ(UtcOffsetAt(1'720'000'000), 7200);  // 2024-07-03
}

}  // namespace
}  // namespace kesh
