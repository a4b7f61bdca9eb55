/*
 * Checks the formats and names loaded for a locale, and which environment variable chooses that
 * locale. The loaded formats are passed to FormatDateTime, and the text is compared either with
 * fixed strings or with what ICU writes for the same moment. Both sides work in UTC, so the
 * machine's time zone plays no part.
 */
#include "platform/locale_data.h"

#include <gtest/gtest.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/locale_moments.h"
#include "support/scoped_env.h"

namespace kesh {
namespace {

using test_support::kJanuaryMorning;
using test_support::kLeapDayAfternoon;
using test_support::RoundTripCase;
using test_support::UtcFields;

TEST(LoadLocaleDataTest, RussianFormatsAndNames) {
  test_support::ExpectRussianFormatsAndNames(LoadLocaleData("ru_RU.UTF-8"));
}

TEST(LoadLocaleDataTest, UsEnglishUsesTwelveHourClock) {
  const LocaleData us = LoadLocaleData("en_US.UTF-8");
  EXPECT_EQ(us.date_separator, "/");
  EXPECT_EQ(us.am, "AM");
  EXPECT_EQ(us.pm, "PM");
  EXPECT_NE(DefaultDateTimeFormat(us).find("ampm"), std::string::npos);
  const SystemTime afternoon = UtcFields(kLeapDayAfternoon);
  EXPECT_EQ(FormatDateTime("ddddd", afternoon, us), "2/29/24");
  const std::string time = FormatDateTime("tt", afternoon, us);
  // rfind from position 0 is a prefix test. The character between the time and PM is left open,
  // since it may be a plain or a narrow blank.
  EXPECT_EQ(time.rfind("1:05:09", 0), 0u) << time;
  EXPECT_NE(time.find("PM"), std::string::npos) << time;
  EXPECT_EQ(FormatDateTime("dddd mmmm", afternoon, us), "Thursday February");
}

// The codeset after the dot and the modifier after "@" must not change the result, so
// "ru_RU@latin" still gives the names of plain ru_RU.
TEST(LoadLocaleDataTest, LocaleNamesAreReducedToTheLanguageAndRegion) {
  const LocaleData ru = LoadLocaleData("ru_RU");
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.UTF-8@euro", "ru_RU@latin", "ru_RU.KOI8-R"}) {
    const LocaleData same = LoadLocaleData(name);
    EXPECT_EQ(same.long_date, ru.long_date) << name;
    EXPECT_EQ(same.long_month_names, ru.long_month_names) << name;
  }
}

// An empty name counts as the C locale here, and a codeset after "C" changes nothing.
TEST(LoadLocaleDataTest, CAndPosixGiveEnglishNamesAndNeutralFormats) {
  for (const char* name : {"C", "POSIX", "", "C.UTF-8"}) {
    const LocaleData posix = LoadLocaleData(name);
    EXPECT_EQ(posix.long_month_names[0], "January") << name;
    EXPECT_EQ(posix.long_day_names[0], "Sunday") << name;
    EXPECT_EQ(DefaultDateTimeFormat(posix), "yyyy-mm-dd hh:nn:ss") << name;
  }
}

// The translated formats, read by the formatter, write what ICU itself writes for the same
// moment: the translation loses nothing of the numeric formats.
class LocaleFormatRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Takes ownership of the format, which the ICU factory functions return as a raw pointer.
std::string IcuFormat(icu::DateFormat* format, int64_t unix_seconds) {
  const std::unique_ptr<icu::DateFormat> owned(format);
  // The format owns the zone from here on. GMT matches the UTC fields given to FormatDateTime;
  // with the default zone the hours could differ.
  owned->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
  icu::UnicodeString text;
  // UDate counts milliseconds from the Unix epoch, hence the factor.
  owned->format(static_cast<UDate>(unix_seconds) * 1000.0, text);
  // The program writes plain blanks where CLDR has narrow ones, which no code page holds.
  text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), " ");
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

TEST_P(LocaleFormatRoundTripTest, FormatterMatchesIcu) {
  const icu::Locale icu_locale(GetParam().locale);
  const LocaleData data = LoadLocaleData(GetParam().locale);
  using Format = icu::DateFormat;
  // The leap day moment is 13:05:09, so 12-hour locales have to turn the hour into 1 and write the
  // afternoon mark.
  for (const int64_t moment : {kLeapDayAfternoon, kJanuaryMorning}) {
    const SystemTime time = UtcFields(moment);
    EXPECT_EQ(FormatDateTime(data.short_date, time, data),
              IcuFormat(Format::createDateInstance(Format::kShort, icu_locale), moment));
    EXPECT_EQ(FormatDateTime(data.short_time, time, data),
              IcuFormat(Format::createTimeInstance(Format::kShort, icu_locale), moment));
    // The program's long time corresponds to ICU's medium style. ICU's own long style adds a time
    // zone, for which the formatter has no specifier.
    EXPECT_EQ(FormatDateTime(data.long_time, time, data),
              IcuFormat(Format::createTimeInstance(Format::kMedium, icu_locale), moment));
    // The Russian and Polish rows turn this off, so only their numeric formats are compared with
    // ICU.
    if (GetParam().long_date_too) {
      EXPECT_EQ(FormatDateTime(data.long_date, time, data),
                IcuFormat(Format::createDateInstance(Format::kLong, icu_locale), moment));
    }
  }
}

// Locale names such as ru_RU hold only letters and an underscore, so they can serve as case names
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormatRoundTripTest,
    ::testing::Values(RoundTripCase{"ru_RU", false}, RoundTripCase{"en_US", true},
                      RoundTripCase{"en_GB", true}, RoundTripCase{"de_DE", true},
                      RoundTripCase{"fr_FR", true}, RoundTripCase{"es_ES", true},
                      RoundTripCase{"ja_JP", true}, RoundTripCase{"ko_KR", true},
                      RoundTripCase{"hu_HU", true}, RoundTripCase{"pl_PL", false}),
    [](const auto& info) { return std::string(info.param.locale); });

// LC_ALL goes before LC_TIME, and LC_TIME before LANG. A variable that is set but empty is passed
// over like an unset one, and "C" is the answer when none has a value.
TEST(UserTimeLocaleNameTest, TakesFirstNonEmptyVariable) {
  struct Case {
    std::optional<std::string> lc_all;  // none: unset
    std::optional<std::string> lc_time;
    std::optional<std::string> lang;
    const char* expected;
  };
  constexpr std::nullopt_t kUnset = std::nullopt;
  const Case cases[] = {
      {"de_DE.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"},
      {"", "ru_RU.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"},
      {kUnset, kUnset, "en_US.UTF-8", "en_US.UTF-8"},
      {kUnset, "", "", "C"},
      {kUnset, kUnset, kUnset, "C"},
  };
  for (const Case& c : cases) {
    // All three are set or unset in each case; otherwise a value from the environment of the test
    // run could decide the result.
    const test_support::ScopedEnv lc_all("LC_ALL", c.lc_all);
    const test_support::ScopedEnv lc_time("LC_TIME", c.lc_time);
    const test_support::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(UserTimeLocaleName(), c.expected);
  }
}

}  // namespace
}  // namespace kesh
