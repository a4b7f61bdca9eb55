/*
 * Pins down which texts ParseInteger takes as a 32-bit number and how ParseDepth falls back to 255
 * for the rest.
 */
#include "platform/integer_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kesh {
namespace {

// Leading blanks are skipped, but a tab or a trailing blank is refused. The sign comes before the
// hexadecimal prefix. Hexadecimal digits fill the 32 bits as they are, so $FFFFFFFF is -1, while
// decimal 2147483648 is out of range.
TEST(IntegerParserTest, ParsesWholeNumbersOnly) {
  const struct {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-7", -7},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$10", 16},
      {"x1f", 31},
      {"XaB", 171},
      {"0x10", 16},
      {"0XFF", 255},
      {"-$10", -16},
      {" +0x7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000001", 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"\t12", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"- 5", std::nullopt},
      {"$-5", std::nullopt},
      {"+-5", std::nullopt},
      {"12a", std::nullopt},
      {"$G", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("\"") + test.text + "\"");
    EXPECT_EQ(ParseInteger(test.text), test.expected);
  }
}

TEST(IntegerParserTest, RejectsAnEmbeddedNul) {
  // The length is given because a view made from the bare pointer would end at the NUL. The
  // literal is split because "\03" would be read as one octal escape.
  EXPECT_EQ(ParseInteger(std::string_view("12\0"
                                          "3",
                                          4)),
            std::nullopt);
}

// 0 and 256 lie just outside the range, and a malformed text such as "12 " ends in the same
// default.
TEST(IntegerParserTest, DepthOutsideOneTo255IsTheDefault) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"12", 12},   {"1", 1},    {"255", 255}, {"$FF", 255}, {"0", 255},
      {"256", 255}, {"-3", 255}, {"abc", 255}, {"", 255},    {"12 ", 255},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(ParseDepth(test.text), test.expected);
  }
}

}  // namespace
}  // namespace kesh
