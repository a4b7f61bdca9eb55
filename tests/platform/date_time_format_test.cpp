/*
 * Checks the text that date and time patterns produce for a few fixed moments. Most cases are rows
 * of pattern, time and expected text, run by one parameterised test through FormatDateTime with
 * the test locale. The later tests change the locale, reach the limit of 256 characters, or build
 * a DateTimeFormatter once and call Format repeatedly. Format appends to the string it is given,
 * so the expected texts there include what the string already held.
 */
#include "platform/date_time_format.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"
#include "support/test_locale.h"

namespace kesh {
namespace {

using test_support::TestLocale;

// SystemTime fields: year, month, day_of_week, day, hour, minute, second, millisecond.
constexpr SystemTime kAfternoon{2024, 2, 4, 29, 13, 5, 9, 7};  // Thursday
constexpr SystemTime kMidnight{2024, 1, 0, 7, 0, 0, 0, 450};   // Sunday, milliseconds ignored by c
// Hour 0 with a minute that is not 0: "c" must still write the time, and a 12-hour clock must show
// 12. The one-digit day, month and year show where zeros are added.
constexpr SystemTime kAfterMidnight{2005, 3, 2, 1, 0, 30, 0, 0};

// The expected text holds for the test locale, including its separators and its names of days and
// months.
struct FormatCase {
  const char* pattern;
  SystemTime time;
  const char* expected;
};

class DateTimeFormatterTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DateTimeFormatterTest, Formats) {
  EXPECT_EQ(FormatDateTime(GetParam().pattern, GetParam().time, TestLocale()), GetParam().expected);
}

// A run longer than the longest known form counts as that form: "mmmmm" writes the full month. One
// "y" already gives two digits, "g" writes nothing, and "/" stands for the locale's date
// separator, here "-".
INSTANTIATE_TEST_SUITE_P(
    DateFields, DateTimeFormatterTest,
    testing::Values(FormatCase{"d dd ddd dddd", kAfternoon, "29 29 Thu Thursday"},
                    FormatCase{"D DD DDD", kMidnight, "7 07 Sun"},
                    FormatCase{"dD", kMidnight, "77"},
                    FormatCase{"ddddd", kAfternoon, "29.02.2024"},
                    FormatCase{"dddddd|ddddddd", kAfternoon, "29 February 2024|29 February 2024"},
                    FormatCase{"m mm mmm mmmm mmmmm", kAfternoon, "2 02 Feb February February"},
                    FormatCase{"MM", kAfternoon, "02"},
                    FormatCase{"y yy yyy yyyy", kAfterMidnight, "05 05 2005 2005"},
                    FormatCase{"aaa aaaa", kAfternoon, "Thu Thursday"},
                    FormatCase{"e ee eee g|gg", kAfterMidnight, "5 05 2005 |"},
                    FormatCase{"dd/mm/yy", kAfternoon, "29-02-24"}));

// What lies between h and m decides the meaning of m. A plain Latin letter such as "x" makes it
// the month again, while a Cyrillic letter, punctuation or quoted text does not. In "hh:mm:mm" the
// last letter before the second "mm" is an m, so it is the month, 02.
INSTANTIATE_TEST_SUITE_P(
    TimeFields, DateTimeFormatterTest,
    testing::Values(
        FormatCase{"dd.mm.yyyy hh:nn:ss", kAfternoon, "29.02.2024 13:05:09"},
        FormatCase{"h hh hhh", kAfterMidnight, "0 00 00"},
        FormatCase{"n nn nnn s ss sss", kAfternoon, "5 05 05 9 09 09"},
        FormatCase{"z zz zzz zzzz", kAfternoon, "7 07 007 007"}, FormatCase{"zz", kMidnight, "450"},
        FormatCase{"t|tt", kAfternoon, "13:05|13:05:09"},
        // m and mm are the minute when the last letter before them was h.
        FormatCase{"hh:mm", kAfternoon, "13:05"}, FormatCase{"mm", kAfternoon, "02"},
        FormatCase{"h-m", kAfternoon, "13-5"}, FormatCase{"H\u0416mm", kAfternoon, "13\u041605"},
        FormatCase{"hh:mm:mm", kAfternoon, "13:05:02"},
        FormatCase{"h nn mm", kAfternoon, "13 05 02"}, FormatCase{"h x mm", kAfternoon, "13 x 02"},
        FormatCase{"h 'q' mm", kAfternoon, "13 q 05"}));

// An hour turns to the 12-hour clock when a marker follows it or has come before it: 13 becomes 1
// and 0 becomes 12. Markers with a slash are written in the pattern's own letter case, while
// "ampm" takes the locale's words. In "h h am/pm" the second hour claims the marker, so the first
// stays 13. Quoted markers do not count.
INSTANTIATE_TEST_SUITE_P(
    TwelveHourClock, DateTimeFormatterTest,
    testing::Values(FormatCase{"h:nn am/pm", kAfternoon, "1:05 pm"},
                    FormatCase{"h:nn am/pm", kAfterMidnight, "12:30 am"},
                    FormatCase{"hh AM/PM", kAfternoon, "01 PM"},
                    FormatCase{"h Am/pM", kAfternoon, "1 pM"},
                    FormatCase{"h a/p|h A/P", kAfterMidnight, "12 a|12 A"},
                    FormatCase{"h ampm", kAfternoon, "1 evening"},
                    FormatCase{"AMPM h", kAfterMidnight, "morning 12"},
                    FormatCase{"am/pm h", kAfternoon, "pm 1"}, FormatCase{"h", kAfternoon, "13"},
                    // Only the first a after the hour counts, and not past a further h.
                    FormatCase{"h aaa am/pm", kAfternoon, "13 Thu pm"},
                    FormatCase{"h h am/pm", kAfternoon, "13 1 pm"},
                    FormatCase{"h 'am/pm' am/pm", kAfternoon, "1 am/pm pm"},
                    FormatCase{"h \"am\"", kAfternoon, "13 am"},
                    FormatCase{"h ax", kAfternoon, "13 ax"}));

// An empty pattern acts as "c", which leaves out the time at exact midnight. Inside one kind of
// quote the other kind is plain text, and a quote that is never closed runs to the end of the
// pattern. Characters with no meaning are copied.
INSTANTIATE_TEST_SUITE_P(LiteralsAndLocaleFormats, DateTimeFormatterTest,
                         testing::Values(FormatCase{"", kAfternoon, "29.02.2024 13:05:09"},
                                         FormatCase{"", kMidnight, "07.01.2024"},
                                         FormatCase{"c", kAfterMidnight, "01.03.2005 00:30:00"},
                                         FormatCase{"c!", kMidnight, "07.01.2024!"},
                                         FormatCase{"c!", kAfternoon, "29.02.2024 13:05:09!"},
                                         FormatCase{"[c]", kMidnight, "[07.01.2024]"},
                                         FormatCase{"\"dd\" 'mm' dd", kAfternoon, "dd mm 29"},
                                         FormatCase{"'it\"s' \"it's\"", kAfternoon, "it\"s it's"},
                                         FormatCase{"yyyy 'open", kAfternoon, "2024 open"},
                                         FormatCase{"x#1 :", kAfternoon, "x#1 :"},
                                         FormatCase{"d \u0416\u00E9 \U0001F600", kAfternoon,
                                                    "29 \u0416\u00E9 \U0001F600"}));

TEST(DateTimeFormatterTest, UsesLocaleSeparatorsAndTwelveHourFormats) {
  LocaleData locale = TestLocale();
  locale.time_separator = ".";
  // The marker inside an inserted format sets the clock for the hours of that format, and its
  // colons become the separator set above.
  locale.long_time = "h:nn:ss ampm";
  EXPECT_EQ(FormatDateTime("hh:nn", kAfternoon, locale), "13.05");
  EXPECT_EQ(FormatDateTime("tt", kAfternoon, locale), "1.05.09 evening");
  EXPECT_EQ(FormatDateTime("c", kAfterMidnight, locale), "01.03.2005 12.30.00 morning");
}

TEST(DateTimeFormatterTest, ReadsInsertedFormatsOneLevelDeep) {
  LocaleData locale = TestLocale();
  locale.short_date = "ddddd yyyy";  // refers to itself
  locale.long_time = "c";
  // The outer "ddddd" inserts the short date; the "ddddd" inside it writes nothing, which leaves
  // the blank and the year.
  EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, locale), " 2024");
  // The inserted "c" may insert neither date nor time, so only the blank between them remains. At
  // midnight, checked next, that blank goes together with the time.
  EXPECT_EQ(FormatDateTime("tt", kAfternoon, locale), " ");
  EXPECT_EQ(FormatDateTime("tt", kMidnight, locale), "");
}

TEST(DateTimeFormatterTest, CutsAfter256Characters) {
  const LocaleData locale = TestLocale();
  const std::string ascii = "'" + std::string(300, 'x') + "'";
  EXPECT_EQ(FormatDateTime(ascii, kAfternoon, locale), std::string(256, 'x'));

  std::string cyrillic;
  // Each letter takes two bytes, so the 256 expected characters are 512 bytes: a limit counted in
  // bytes would cut at half the length.
  for (int i = 0; i < 300; ++i) cyrillic += "\u0416";
  std::string expected;
  for (int i = 0; i < 256; ++i) expected += "\u0416";
  EXPECT_EQ(FormatDateTime(cyrillic, kAfternoon, locale), expected);

  // The limit applies to the appended text only, not to what out already held.
  const DateTimeFormatter formatter(std::string(255, 'x') + "dd", locale);
  std::string out = "prefix;";
  formatter.Format(kAfternoon, out);
  // The 255 letters leave room for one more character, so the day 29 is cut to "2". The seven
  // characters of the prefix do not count.
  EXPECT_EQ(out, "prefix;" + std::string(255, 'x') + "2");
}

// Whatever of a pattern lies past the cut is never written, so a long pattern writes what its
// beginning does: also where midnight leaves out the time, and where names or the cut are longer
// or shorter than one byte a character.
TEST(DateTimeFormatterTest, ALongPatternWritesWhatItsBeginningWrites) {
  const LocaleData locale = TestLocale();
  const char* pieces[] = {"c ", "dd.mm.yyyy hh:nn:ss ", "dddd mmmm am/pm ", "'\u0416\u0416\u0416' ",
                          "h:"};
  for (const char* piece : pieces) {
    std::string beginning, whole;
    // Every piece writes at least one character, so 300 of them are enough to pass the cut.
    for (int i = 0; i < 300; ++i) beginning += piece;
    for (int i = 0; i < 5000; ++i) whole += piece;
    for (const SystemTime& time : {kAfternoon, kMidnight}) {
      SCOPED_TRACE(std::string(piece) + " " + std::to_string(time.hour));
      const std::string expected = FormatDateTime(beginning, time, locale);
      // Makes sure the beginning itself reached the cut; a shorter result could not stand for the
      // whole pattern.
      EXPECT_EQ(Utf8Length(expected), 256u);
      EXPECT_EQ(FormatDateTime(whole, time, locale), expected);
    }
  }
}

// Patterns of texts and numbers of two digits or more are filled in as templates; a number wider
// than its place takes the general way, cut included.
TEST(DateTimeFormatterTest, NumbersWiderThanTheirPlaceAreWrittenWhole) {
  const LocaleData locale = TestLocale();
  // A year of five digits, one more than "yyyy" reserves.
  constexpr SystemTime kFarFuture{30828, 9, 4, 14, 2, 48, 5, 477};
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn:ss.zzz", kFarFuture, locale),
            "14.09.30828 02:48:05.477");
  // Two digits are the year modulo 100, so "yy" stays 28 while "yyyy" grows.
  EXPECT_EQ(FormatDateTime("yy-yyyy", kFarFuture, locale), "28-30828");
  EXPECT_EQ(FormatDateTime(std::string(250, 'x') + "yyyy", kFarFuture, locale),
            std::string(250, 'x') + "30828");
  // 253 letters leave room for three digits of the year. In the case above, 250 + 5 = 255 still
  // fits.
  EXPECT_EQ(FormatDateTime(std::string(253, 'x') + "yyyy", kFarFuture, locale),
            std::string(253, 'x') + "308");
  // 252 + 4 is exactly 256, so nothing is cut.
  EXPECT_EQ(FormatDateTime(std::string(252, 'x') + "yyyy", kAfternoon, locale),
            std::string(252, 'x') + "2024");

  const DateTimeFormatter formatter("yyyy|hh", locale);
  std::string out = "a;";
  formatter.Format(kFarFuture, out);
  formatter.Format(kAfternoon, out);
  EXPECT_EQ(out, "a;30828|022024|13");
}

TEST(DateTimeFormatterTest, CompiledPatternServesManyStamps) {
  DateTimeFormatter formatter("dd.mm.yyyy hh:nn", TestLocale());
  std::string out;
  formatter.Format(kAfternoon, out);
  out += ';';
  formatter.Format(kMidnight, out);
  // A pattern that spells out its hours writes 00:00 at midnight; only "c" drops the time.
  EXPECT_EQ(out, "29.02.2024 13:05;07.01.2024 00:00");

  // The compiled pattern must go along with the move. The old object is not used again.
  DateTimeFormatter moved = std::move(formatter);
  out.clear();
  moved.Format(kAfterMidnight, out);
  EXPECT_EQ(out, "01.03.2005 00:30");
}

}  // namespace
}  // namespace kesh
