/*
 * Checks both halves of WildcardMask: the constructor parses a mask or throws MaskError, and
 * Matches then compares a whole name with it. The first three tests run tables and build one mask
 * per row, so a matching row also shows that its mask is accepted. A mask may hold at most thirty
 * runs of stars, and StarRuns builds masks at that limit for the remaining tests. Text is UTF-8
 * and counted in characters.
 */
#include "platform/wildcard_mask.h"

#include <gtest/gtest.h>

#include <string>

namespace kesh {
namespace {

// The dot is an ordinary character, so "*.*" refuses "Makefile". An empty mask does not match even
// the empty name, which "*" accepts. Latin a-z match in either case, while "é" and Cyrillic
// letters must be equal. A byte that is not valid UTF-8 counts as one character and is compared
// exactly.
TEST(WildcardMaskTest, MatchesWholeNames) {
  const struct {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "report.txt", true},
      {"*.*", "Makefile", false},
      {"*", "Makefile", true},
      {"*", "", true},
      {"", "", false},
      {"", "a", false},
      {"*.txt", "notes.txt", true},
      {"*.txt", "notes.txt.bak", false},
      {"*.txt", "a.txt.txt", true},
      {"*.TXT", "notes.txt", true},
      {"README", "readme", true},
      {"readme", "readme.md", false},
      {"read", "readme", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYcZ", false},
      {"a**b", "ab", true},
      {"*a*a*a*", "aaa", true},
      {"*a*a*a*", "aa", false},
      {"?", "", false},
      {"?", "я", true},
      {"?", "\xFF", true},
      {"??", "я", false},
      {"?.c", "x.c", true},
      {"*?", "", false},
      {"*?", "x", true},
      {"file?.log", "file1.log", true},
      {"file?.log", "file12.log", false},
      {"Отчёт*", "Отчёт 2024.doc", true},
      {"Отчёт*", "отчёт 2024.doc", false},  // Cyrillic is compared exactly
      {"Я", "я", false},
      {"é", "É", false},
      {"a\xFF", "A\xFF", true},
      {"a\xFF", "a\xFE", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("mask '") + test.mask + "', name '" + test.name + "'");
    EXPECT_EQ(WildcardMask(test.mask).Matches(test.name), test.matches);
  }
}

// A set consumes one character, so "[!abc]" fails on an empty name. A hyphen that stands last or
// alone is literal. The reversed range "я-а" is accepted without an error, yet does not match "б".
TEST(WildcardMaskTest, MatchesSets) {
  const struct {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"[abc].txt", "b.txt", true},
      {"[abc].txt", "B.txt", true},
      {"[abc].txt", "d.txt", false},
      {"[abc].txt", "ab.txt", false},
      {"[!abc]*", "dog", true},
      {"[!abc]*", "Cat", false},
      {"[!abc]", "", false},
      {"[a-c]x", "Bx", true},
      {"[A-C]x", "bx", true},
      {"[a-c]x", "dx", false},
      {"[0-9a-f]", "7", true},
      {"[0-9a-f]", "F", true},
      {"[0-9a-f]", "g", false},
      {"[A-z]", "_", false},  // bounds are capitals, so the range is A-Z
      {"[a-]", "-", true},
      {"[a-]", "b", false},
      {"[-]", "-", true},
      {"[*?]", "?", true},
      {"[*?]", "x", false},
      {"[а-я]", "ж", true},
      {"[а-я]", "Ж", false},
      {"[а-я]", "ё", false},  // ё lies outside а-я
      {"[А-я]", "Ж", true},
      {"[!а-я]", "ё", true},
      {"[я-а]", "б", false},
      {"[[]", "[", true},
      {"x]", "x]", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("mask '") + test.mask + "', name '" + test.name + "'");
    EXPECT_EQ(WildcardMask(test.mask).Matches(test.name), test.matches);
  }
}

// Positions start at 1. An unclosed set is reported one past the end: "[a" has two characters and
// fails at 3. Other faults point at the offending character, such as the second hyphen of
// "[a-c-e]", the fifth.
TEST(WildcardMaskTest, RejectsInvalidMasksNamingTheFaultPosition) {
  const struct {
    const char* mask;
    const char* message;
  } cases[] = {
      {"[a", "'[a' is an invalid mask at (3)"},
      {"*.[txt", "'*.[txt' is an invalid mask at (7)"},
      {"[!", "'[!' is an invalid mask at (3)"},
      {"[", "'[' is an invalid mask at (2)"},
      {"[a-", "'[a-' is an invalid mask at (4)"},
      {"x[]", "'x[]' is an invalid mask at (3)"},
      {"[!]", "'[!]' is an invalid mask at (3)"},
      {"[]a]", "'[]a]' is an invalid mask at (2)"},
      {"[-a]", "'[-a]' is an invalid mask at (2)"},
      {"[!-a]", "'[!-a]' is an invalid mask at (3)"},
      {"[a-c-e]", "'[a-c-e]' is an invalid mask at (5)"},
      // Positions count characters, not bytes.
      {"Папка[", "'Папка[' is an invalid mask at (7)"},
      {"ё[-я]", "'ё[-я]' is an invalid mask at (3)"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.mask);
    try {
      WildcardMask mask(test.mask);
      ADD_FAILURE() << "no error";
    } catch (const MaskError& error) {
      EXPECT_STREQ(error.what(), test.message);
    }
  }
}

std::string StarRuns(int count) {
  std::string mask;
  for (int i = 0; i < count; ++i) mask += "*a";
  return mask;
}

TEST(WildcardMaskTest, AllowsThirtyStarRuns) {
  const WildcardMask mask(StarRuns(30));
  EXPECT_TRUE(mask.Matches(std::string(30, 'a')));
  EXPECT_FALSE(mask.Matches(std::string(29, 'a')));
  // Adjacent stars form one run.
  EXPECT_NO_THROW(WildcardMask(StarRuns(29) + "****"));
}

// Thirty "*a" pairs fill characters 1 to 60, so the run too many starts at 61, with the first of
// its two stars.
TEST(WildcardMaskTest, RejectsTheThirtyFirstStarRunAtItsPosition) {
  const std::string text = StarRuns(30) + "**x";
  try {
    WildcardMask mask(text);
    ADD_FAILURE() << "no error";
  } catch (const MaskError& error) {
    EXPECT_EQ(std::string(error.what()), "'" + text + "' is an invalid mask at (61)");
  }
}

// Trying every way to spread 2000 letters over thirty stars would not end in useful time, so the
// failing match needs a matcher that bounds its backtracking.
TEST(WildcardMaskTest, LongNamesAgainstManyStarsFinish) {
  const WildcardMask mask(StarRuns(30) + "b");
  EXPECT_FALSE(mask.Matches(std::string(2000, 'a')));
  EXPECT_TRUE(mask.Matches(std::string(2000, 'a') + "b"));
}

}  // namespace
}  // namespace kesh
