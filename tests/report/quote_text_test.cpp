/*
 * Checks how report cells are quoted and how a delimiter's text becomes output bytes. The
 * table-driven cases pass a UTF-8 delimiter through DelimiterText and hand the result to
 * AppendQuoted, so cell and delimiter meet in the same encoding. Separate tests pin the delimiter
 * conversion and a multi-byte match.
 */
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

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuoteCase.
void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << "QuoteMode " << c.quote_mode << ", delimiter \"" << c.delimiter << "\", cell \"" << c.cell
      << "\"";
}

class QuoteTextTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTextTest, QuotesFlatListCells) {
  const QuoteCase& c = GetParam();
  std::string out = "<";  // appended to, never replaced
  AppendQuoted(c.cell, OptionFromIndex<Quoting>(c.quote_mode),
               DelimiterText(c.delimiter, CodePage::kWin1251), out);
  EXPECT_EQ(out, "<" + c.expected);
}

// Modes -1 and 7 name no option and must act like 0, which leaves even a space or quote alone.
// Mode 1 quotes on a space, a quote or the current delimiter; mode 2 quotes any cell but an empty
// one. Inner quotes double, so a lone quote becomes four.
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

TEST(DelimiterTextTest, IsTheCharacterItselfInUtf8AndItsByteElsewhere) {
  // C2 9B is well-formed UTF-8 but encodes a control character, so it gives '?', while tab passes.
  // For DOS 866 the expected byte is still the Windows-1251 one, A7 for §.
  const struct {
    std::string delimiter;
    CodePage code_page;
    std::string expected;
  } cases[] = {{";", CodePage::kUtf8, ";"},      {"\t", CodePage::kUtf8, "\t"},
               {"→", CodePage::kUtf8, "→"},      {"中", CodePage::kUtf8, "中"},
               {"\xFF", CodePage::kUtf8, "?"},   {"\xC2\x9B", CodePage::kUtf8, "?"},
               {"", CodePage::kUtf8, "?"},       {"§", CodePage::kWin1251, "\xA7"},
               {"§", CodePage::kDos866, "\xA7"}, {"→", CodePage::kDos866, "?"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DelimiterText(c.delimiter, c.code_page), c.expected) << c.delimiter;
  }
}

// The arrows are E2 86 92 and E2 86 90, so only the last byte tells them apart.
TEST(AppendQuotedTest, DynamicQuotingFindsADelimiterOfSeveralBytes) {
  std::string out;
  AppendQuoted("a→b", Quoting::kDynamic, "→", out);
  AppendQuoted("a←b", Quoting::kDynamic, "→", out);  // the same first two bytes: no delimiter
  EXPECT_EQ(out, "\"a→b\"a←b");
}

}  // namespace
}  // namespace kesh
