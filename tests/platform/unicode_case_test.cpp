#include "platform/unicode_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page_tables.h"
#include "platform/utf8.h"

namespace kesh {
namespace {

TEST(UnicodeCaseTest, UpperAndLowerCaseMapEachCharacter) {
  const struct {
    const char* lower;
    const char* upper;
  } cases[] = {
      {"readme.txt", "README.TXT"},
      {"ёлка, ящик", "ЁЛКА, ЯЩИК"},
      {"αβγ çé", "ΑΒΓ ÇÉ"},
      {"123 _-~", "123 _-~"},
      {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.lower);
    EXPECT_EQ(UpperCase(test.lower), test.upper);
    EXPECT_EQ(LowerCase(test.upper), test.lower);
  }
}

TEST(UnicodeCaseTest, SimpleMappingAndInvalidBytes) {
  EXPECT_EQ(UpperCase("straße"), "STRAßE");  // no one-character capital of ß
  EXPECT_EQ(UpperCase("ǆ"), "Ǆ");
  EXPECT_EQ(UpperCase("ı"), "I");  // dotless i shrinks to one byte
  EXPECT_EQ(UpperCase("a\xFF\xD0z"), "A\xFF\xD0Z");
  EXPECT_EQ(LowerCase("A\xE2\x82Z"), "a\xE2\x82z");
}

std::vector<std::string> SortedByKey(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string key_a;
    std::string key_b;
    NameSortKey(a, key_a);
    NameSortKey(b, key_b);
    return key_a < key_b;
  });
  return names;
}

TEST(UnicodeCaseTest, NameSortKeyOrdersLikeWindows1251Capitals) {
  EXPECT_EQ(SortedByKey({"b", "A", "c"}), (std::vector<std::string>{"A", "b", "c"}));
  // Ё (0xA8) comes before А (0xC0); Latin letters before Cyrillic ones; a prefix first.
  EXPECT_EQ(SortedByKey({"яблоко", "ёж", "Аист", "zeta", "ab", "a"}),
            (std::vector<std::string>{"a", "ab", "zeta", "ёж", "Аист", "яблоко"}));
  // Characters outside the code page follow all of its characters, by code point; invalid bytes
  // come last.
  EXPECT_EQ(SortedByKey({"\xFF", "ω", "é", "я", "😀"}),
            (std::vector<std::string>{"я", "é", "ω", "😀", "\xFF"}));
  EXPECT_EQ(SortedByKey({"xé", "x", "xя"}), (std::vector<std::string>{"x", "xя", "xé"}));
}

TEST(UnicodeCaseTest, NameSortKeyIgnoresCaseAndReplacesTheKey) {
  std::string upper;
  std::string lower = "stale content";
  NameSortKey("ЁЖИК.TXT", upper);
  NameSortKey("ёжик.txt", lower);
  EXPECT_EQ(upper, lower);
  EXPECT_EQ(upper, "\xA8\xC6\xC8\xCA.TXT");
}

// The key of one character by its definition: the Windows-1251 byte of its capital, else 0xFF
// 0x01 and three bytes of the capital's code.
std::string KeyOfCharacter(char32_t code) {
  std::string character;
  AppendUtf8(code, character);
  const std::string upper = UpperCase(character);
  const char32_t upper_code = DecodeUtf8(upper, 0).code;
  if (const int byte = Win1251ByteOfCode(upper_code); byte >= 0 && byte < 0xFF)
    return std::string(1, static_cast<char>(byte));
  return std::string("\xFF\x01") + static_cast<char>(upper_code >> 16) +
         static_cast<char>(upper_code >> 8 & 0xFF) + static_cast<char>(upper_code & 0xFF);
}

TEST(UnicodeCaseTest, NameSortKeyOfEveryTwoByteCharacterIsItsCapitalsKey) {
  std::string key;
  for (char32_t code = 0x80; code < 0x800; ++code) {
    std::string name;
    AppendUtf8(code, name);
    NameSortKey(name, key);
    ASSERT_EQ(key, KeyOfCharacter(code)) << "U+" << std::hex << static_cast<uint32_t>(code);
  }
}

TEST(UnicodeCaseTest, NameSortKeyOfANameIsTheKeysOfItsCharactersInTurn) {
  // ASCII runs shorter and longer than eight bytes around other characters, at every alignment;
  // sequences cut short or malformed are invalid bytes of their own.
  const char* const names[] = {
      "abcdefg",
      "abcdefgh",
      "abcdefghi",
      "Report-2024_final~v2.TXT",
      "@[`{az AZ",
      "ёлка-ёлка-ёлка.txt",
      "x\xD0\xB9yzwvutsr",
      "\xD0",
      "abcdefgh\xD0",
      "\xD0"
      "A",
      "\xC0\x80",
      "\xC2\xA0\xDF\xBF\xDF",
      "ω€😀\xFF\xFE"
      "abc",
      "ǅǆ ßẞ ǈ",
      "\x7F\x01 tab\there",
  };
  std::string key;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string expected;
    std::string part;
    const std::string_view text(name);
    for (std::size_t pos = 0; pos < text.size();) {
      const Utf8Char character = DecodeUtf8(text, pos);
      NameSortKey(text.substr(pos, character.length), part);
      expected += part;
      pos += character.length;
    }
    NameSortKey(text, key);
    EXPECT_EQ(key, expected);
  }
  NameSortKey("Zeta", key);
  EXPECT_EQ(key, "ZETA");
}

TEST(UnicodeCaseTest, CompareNoCaseFoldsEachCharacter) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Software", "SOFTWARE", 0},
      {"НастройкиЁ", "настройкиё", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"abc", "AB", 1},
      {"ß", "SS", 1},
      {"\xFF", "\xFF", 0},
      {"\xFE", "\xFF", -1},
      {"я", "\xD0", -1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.a) + " vs " + test.b);
    const int result = CompareNoCase(test.a, test.b);
    EXPECT_EQ((result > 0) - (result < 0), test.sign);
    EXPECT_EQ(EqualNoCase(test.a, test.b), test.sign == 0);
  }
}

}  // namespace
}  // namespace kesh
