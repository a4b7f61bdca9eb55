#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kesh {
namespace {

// Orders that hold in every language's collation (Latin and Cyrillic are not mixed: some languages
// put their own script first).
TEST(CollateNoCaseTest, OrdersAsASortedListOfTheDesktop) {
  std::vector<std::string> names = {"Жук", "2024", "ёлка", "<без названия>", "Ель", "ель"};
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return CollateNoCase(a, b) < 0;
  });
  // Ё is a variant of Е, not a letter after Я: "ёлка" comes before "ель" by its third letter.
  EXPECT_EQ(names,
            (std::vector<std::string>{"<без названия>", "2024", "ёлка", "Ель", "ель", "Жук"}));
  EXPECT_EQ(CollateNoCase("Archive", "archive"), 0);
  EXPECT_LT(CollateNoCase("archive", "Backup"), 0);
}

}  // namespace
}  // namespace kesh
