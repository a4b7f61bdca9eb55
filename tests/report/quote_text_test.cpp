#include "report/quote_text.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace kesh {
namespace {

struct QuoteCase {
  int32_t quote_mode;
  std::string delimiter;
  std::string cell;
  std::string expected;
};

void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << "QuoteMode " << c.quote_mode << ", delimiter \"" << c.delimiter << "\", cell \"" << c.cell
      << "\"";
}

class QuoteTextTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTextTest, QuotesFlatListCells) {
  const QuoteCase& c = GetParam();
  std::string out = "<";  // appended to, never replaced
  AppendQuoted(c.cell, OptionFromIndex<Quoting>(c.quote_mode), DelimiterByte(c.delimiter), out);
  EXPECT_EQ(out, "<" + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, QuoteTextTest,
    ::testing::Values(QuoteCase{0, ";", "a b;c\"", "a b;c\""}, QuoteCase{-1, ";", "a b", "a b"},
                      QuoteCase{7, ";", "a b", "a b"}, QuoteCase{1, ";", "a;b", "\"a;b\""},
                      QuoteCase{1, ";", "a b", "\"a b\""}, QuoteCase{1, ";", "a,b", "a,b"},
                      QuoteCase{1, ",", "a,b", "\"a,b\""}, QuoteCase{1, "\t", "a\tb", "\"a\tb\""},
                      QuoteCase{1, ";", "say\"hi\"", "\"say\"\"hi\"\"\""},
                      QuoteCase{1, ";", "\"", "\"\"\"\""}, QuoteCase{1, ";", "plain", "plain"},
                      // A delimiter outside ASCII is matched as its Windows-1251 byte.
                      QuoteCase{1, "§",
                                "a\xA7"
                                "b",
                                "\"a\xA7"
                                "b\""},
                      QuoteCase{2, ";", "plain", "\"plain\""},
                      QuoteCase{2, ";", "\"x\" y", "\"\"\"x\"\" y\""}, QuoteCase{2, ";", "", ""},
                      QuoteCase{1, ";", "", ""}));

TEST(DelimiterByteTest, IsTheWindows1251ByteOfTheCharacter) {
  const struct {
    std::string delimiter;
    char expected;
  } cases[] = {{";", ';'},    {"\t", '\t'},  {"|", '|'},  {"§", '\xA7'},
               {"ж", '\xE6'}, {"€", '\x88'}, {"中", '?'}, {"", '?'}};
  for (const auto& c : cases) {
    EXPECT_EQ(DelimiterByte(c.delimiter), c.expected) << c.delimiter;
  }
}

}  // namespace
}  // namespace kesh
