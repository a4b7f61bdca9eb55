/*
 * Checks the translation of ICU date and time patterns into the notation of the program's own
 * formatter, and the search for the separator between fields. Each pattern case is a table row
 * that one parameterized test runs, comparing the whole translated text.
 */
#include "platform/icu_pattern.h"

#include <gtest/gtest.h>

namespace kesh {
namespace {

struct TranslationCase {
  const char* icu;
  // A "/" stays bare only when it is this separator: "M/d/yy" with "/" gives m/d/yy, but "y/MM/dd"
  // with "." gets quotes around each slash.
  const char* date_separator;
  const char* expected;
};

class TranslateIcuPatternTest : public testing::TestWithParam<TranslationCase> {};

// The time separator is ":" in all rows. Minutes turn into n because m already means the month.
TEST_P(TranslateIcuPatternTest, GivesFormatterNotation) {
  EXPECT_EQ(TranslateIcuPattern(GetParam().icu, GetParam().date_separator, ":"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TranslateIcuPatternTest,
    testing::Values(
        TranslationCase{"dd.MM.y", ".", "dd.mm.yyyy"}, TranslationCase{"M/d/yy", "/", "m/d/yy"},
        TranslationCase{"yyyy-LL-dd", "-", "yyyy-mm-dd"},
        TranslationCase{"HH:mm:ss", ".", "hh:nn:ss"},
        TranslationCase{"h:mm\u202Fa", "/", "h:nn\u202Fampm"},
        TranslationCase{"a h:mm:ss", ".", "ampm h:nn:ss"},
        TranslationCase{"H:mm:ss.SSS", ".", "h:nn:ss.zzz"},
        TranslationCase{"EEEE, d MMMM y", ".", "dddd, d mmmm yyyy"},
        TranslationCase{"EEE, MMM d", ".", "ddd, mmm d"},
        // Quoted literals stay quoted; letters and separators that the formatter would read
        // otherwise are quoted too.
        TranslationCase{"d 'de' MMMM 'de' y", "/", "d \"de\" mmmm \"de\" yyyy"},
        TranslationCase{"d MMMM y\u202F'г'.", ".", "d mmmm yyyy\u202F\"г\"."},
        TranslationCase{"h 'o''clock'", ".", "h \"o'clock\""},
        TranslationCase{"HH''mm", ".", "hh\"'\"nn"},
        TranslationCase{"y/MM/dd", ".", "yyyy\"/\"mm\"/\"dd"},
        TranslationCase{"'say \"hi\"' y", ".", "\"say \"'\"'\"hi\"'\"' yyyy"},
        // Fields without a specifier are left out; adjacent fields of one letter stay apart.
        TranslationCase{"HH:mm:ss zzzz", ".", "hh:nn:ss "}, TranslationCase{"G y", ".", " yyyy"},
        TranslationCase{"Ed", ".", "ddd\"\"d"}));

// Only the first character counts, so "y. MM. dd." gives "." without the blank. Text before the
// first field or after the last is passed over, and the second argument comes back when nothing
// stands between fields.
TEST(IcuFieldSeparatorTest, TakesFirstLiteralBetweenFields) {
  EXPECT_EQ(IcuFieldSeparator("dd.MM.y", "/"), ".");
  EXPECT_EQ(IcuFieldSeparator("y. MM. dd.", "/"), ".");
  EXPECT_EQ(IcuFieldSeparator("'at' HH:mm:ss", "?"), ":");
  EXPECT_EQ(IcuFieldSeparator("y\u5E74M\u6708d\u65E5", "/"), "\u5E74");
  EXPECT_EQ(IcuFieldSeparator("d 'de' MMMM", "/"), " ");
  EXPECT_EQ(IcuFieldSeparator("y 'г'.", "/"), "/");
  EXPECT_EQ(IcuFieldSeparator("yMMdd", "/"), "/");
}

}  // namespace
}  // namespace kesh
