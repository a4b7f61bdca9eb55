/*
 * Checks writing a RegKey tree as registry file text and reading it back. Several tests build or
 * read a tree, write it, parse the result and compare whole trees, so a loss on either side shows
 * as inequality. Fixed strings pin down the written form where a round trip could hide the same
 * mistake in both directions. A parameterized suite feeds in damaged text and expects
 * RegFormatError with the right line number.
 */
#include "settings/reg_file_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "settings_test_support.h"

namespace kesh {
namespace {

using test_support::Bytes;
using test_support::Dword;
using test_support::kProgramKeysHead;
using test_support::Str;
using test_support::Utf16LeWithBom;

// Returns the key at the end of the path. The split result is dereferenced unchecked, so
// SplitKeyPath must accept the path.
RegKey& At(RegKey& root, std::string_view path) { return root.AddPath(*SplitKeyPath(path)); }

// Null means a missing key as well as a missing value, so a test expecting null must also show
// that the key exists.
const RegValue* ValueAt(const RegKey& root, std::string_view path, std::string_view name) {
  const RegKey* key = root.FindPath(*SplitKeyPath(path));
  return key == nullptr ? nullptr : key->FindValue(name);
}

// A key path of that many names, the hive's included.
std::string PathOfDepth(size_t names) {
  std::string path = "HKEY_CURRENT_USER";
  // Counting starts at 1 because the hive is already a name: 3 gives HKEY_CURRENT_USER\k\k.
  for (size_t i = 1; i < names; ++i) path += "\\k";
  return path;
}

TEST(RegFileFormatTest, WritesTheEditorsTextWithASectionPerKey) {
  RegKey root;
  RegKey& base = At(root, "HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix");
  // The text holds quotes and ends in a backslash; left bare, that backslash would escape the
  // closing quote in the file.
  base.SetValue("StartDir", Str("/home/u/Фото \"1\"\\"));
  base.SetValue("SortMode", Dword(1));
  base.SetValue("ShowInfoSize", Bytes("\x01\x01"));
  At(root, "HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings");

  EXPECT_EQ(FormatRegFile(root),
            kProgramKeysHead +
                "\"StartDir\"=\"/home/u/Фото \\\"1\\\"\\\\\"\n"
                "\"SortMode\"=dword:00000001\n"
                "\"ShowInfoSize\"=hex:01,01\n"
                "\n"
                "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings]\n");
}

TEST(RegFileFormatTest, KeepsEveryTypeAndNameThroughWritingAndReading) {
  std::string long_bytes;
  for (int i = 0; i < 100; ++i) long_bytes += static_cast<char>(i * 7);
  RegKey root;
  At(root, "HKEY_CURRENT_USER").SetValue("InHive", Dword(5));
  // With brackets inside the name, a reader cannot take the first ] as the end of the section
  // line.
  RegKey& key = At(root, "HKEY_CURRENT_USER\\Software\\Ключ [1] \"a\"");
  key.SetValue("", Str("default"));
  key.SetValue("Имя \\ \"q\"", Str("значение"));
  key.SetValue("Lines", Str("one\r\ntwo"));
  key.SetValue("Raw", Str("bad \xFF byte"));
  key.SetValue("Expand", {RegType::kExpandString, "%HOME%/Фото"});
  key.SetValue("Multi", {RegType::kMultiString, std::string("a\0\0\0\0\0", 6)});
  key.SetValue("Quad", {RegType::kQword, "12345678"});
  // Two bytes under a type that normally has four: the length must survive, so padding to a full
  // number would fail.
  key.SetValue("ShortDword", {RegType::kDword, "\x01\x02"});
  key.SetValue("Empty", Bytes(""));
  key.SetValue("Long", Bytes(long_bytes));
  At(root, "HKEY_CURRENT_USER\\Software\\Empty");
  At(root, "HKEY_LOCAL_MACHINE\\Other");

  const std::string text = FormatRegFile(root);
  EXPECT_EQ(ParseRegFile(text), root) << text;

  // A long bytes value breaks like the editor's, every line within its width.
  std::istringstream lines(text);
  int continued = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.ends_with(",\\")) ++continued;
  }
  // The name and hex: take 11 columns and each byte 3, so with the final backslash at most 22
  // bytes fit on the first line and 25 on each indented one. That is 22 + 3 * 25 = 97 bytes on
  // four continued lines and 3 on the last, which has no mark.
  EXPECT_EQ(continued, 4 + 1);  // 100 bytes take five lines, the expandable text two
}

TEST(RegFileFormatTest, EveryNameReadIsWrittenSoThatItReadsBackTheSame) {
  const std::string values = "\"\\-\"=dword:1\n\"a\\b\"=\"x\"\n\"\\\"q\\\\\"=\"\"\n@=\"d\"\n";
  // A section opening with [- deletes a key, so a top name that begins with a minus cannot be
  // written bare. The other cases misplace blanks, brackets and backslashes.
  for (const char* section : {"[\\-]", "[\\-x]", "[\\-x\\y]", "[HKEY_CURRENT_USER\\-]",
                              "[ a \\ b ]", "[a]b]", "[;x\\@]", "[a\\\\b\\]"}) {
    const RegKey read = ParseRegFile("Windows Registry Editor Version 5.00\n\n" +
                                     std::string(section) + "\n" + values);
    // Without this check a reader that dropped the section would pass, since two empty trees
    // compare equal.
    ASSERT_EQ(read.subkeys().size(), 1u) << section;
    const std::string written = FormatRegFile(read);
    EXPECT_EQ(ParseRegFile(written), read) << section << " written as\n" << written;
  }
}

TEST(RegFileFormatTest, TextsThatAreNotUtf8ComeBackByteForByte) {
  const std::vector<std::string> texts = {
      std::string("\xFF\n\0", 3), std::string("a\0\xC3(", 4),
      "\xED\xA0\x80\r\n",                        // a surrogate written in UTF-8
      "\xC3\xA9\xFF\n\xF0\x9F\x98\x80\xF4\x90",  // valid, invalid, a pair, a cut sequence
  };
  RegKey root;
  RegKey& key = At(root, "HKEY_CURRENT_USER\\K");
  for (size_t i = 0; i < texts.size(); ++i) {
    key.SetValue("S" + std::to_string(i), Str(texts[i]));
    key.SetValue("E" + std::to_string(i), {RegType::kExpandString, texts[i]});
  }
  // In S0 the byte FF becomes U+DCFF, written ff,dc; the line feed gives 0a,00, the text's own
  // zero 00,00, and the last 00,00 is the terminator.
  const std::string text = FormatRegFile(root);
  EXPECT_EQ(ParseRegFile(text), root) << text;
  // A byte that is not UTF-8 travels as a lone surrogate, which a UTF-16 reader keeps.
  EXPECT_THAT(text, ::testing::HasSubstr("\"S0\"=hex(1):ff,dc,0a,00,00,00,00,00\n"));
}

TEST(RegFileFormatTest, KeyPathsUpToTheRegistrysDepthAreReadAndWritten) {
  const RegKey read = ParseRegFile("Windows Registry Editor Version 5.00\n\n[" +
                                   PathOfDepth(kMaxKeyDepth) + "]\n\"V\"=dword:00000001\n");
  std::vector<std::string_view> names(kMaxKeyDepth, "k");
  names[0] = "HKEY_CURRENT_USER";
  ASSERT_NE(read.FindPath(names), nullptr);
  EXPECT_NE(read.FindPath(names)->FindValue("V"), nullptr);
  EXPECT_EQ(ParseRegFile(FormatRegFile(read)), read);
}

TEST(RegFileFormatTest, ReadsAWindowsExportInUtf16) {
  const std::string export_text =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; exported on Windows\r\n"
      "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix]\r\n"
      "\"StartDir\"=\"C:\\\\Документы\"\r\n"
      "\"Gone\"=\"x\"\r\n"
      "\"Gone\"=-\r\n"
      "\"CSS\"=hex(2):43,00,3a,00,5c,00,\\\r\n"
      "  1c,04,00,00\r\n"
      "  ; a comment between the lines of a value\r\n"
      "@=\"default\"\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings\\Old]\r\n"
      "\"SortMode\"=dword:00000002\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix\\NamedSettings\\Old]\r\n"
      "\"Ignored\"=dword:1\r\n";
  const RegKey root = ParseRegFile(Utf16LeWithBom(export_text));

  const std::string base = "HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix";
  ASSERT_NE(ValueAt(root, base, "StartDir"), nullptr);
  EXPECT_EQ(*ValueAt(root, base, "StartDir"), Str("C:\\Документы"));
  EXPECT_EQ(ValueAt(root, base, "Gone"), nullptr);
  // Each pair is one little-endian UTF-16 unit: 43,00 is C and 1c,04 is U+041C, the Cyrillic М.
  // The closing 00,00 is dropped as the terminator.
  EXPECT_EQ(*ValueAt(root, base, "CSS"), (RegValue{RegType::kExpandString, "C:\\М"}));
  EXPECT_EQ(*ValueAt(root, base, ""), Str("default"));
  // NamedSettings has no section of its own; it exists as the parent of Old and must stay when Old
  // is deleted.
  ASSERT_NE(root.FindPath(*SplitKeyPath(base + "\\NamedSettings")), nullptr);
  EXPECT_EQ(root.FindPath(*SplitKeyPath(base + "\\NamedSettings\\Old")), nullptr);
}

TEST(RegFileFormatTest, ReadsARegedit4FileInWindows1251) {
  // Under this header hex(1) holds one byte per character, so d4,ee,00 is two letters and a
  // terminator.
  const RegKey root = ParseRegFile(
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\\xC0\xF0\xF5\xE8\xE2]\r\n"
      "\"A\"=\"\xD4\xEE\xF2\xEE\"\r\n\"B\"=hex(1):d4,ee,00\r\n");
  ASSERT_NE(ValueAt(root, "HKEY_CURRENT_USER\\Архив", "A"), nullptr);
  EXPECT_EQ(*ValueAt(root, "HKEY_CURRENT_USER\\Архив", "A"), Str("Фото"));
  EXPECT_EQ(*ValueAt(root, "HKEY_CURRENT_USER\\Архив", "B"), Str("Фо"));
}

TEST(RegFileFormatTest, AnEmptyFileHoldsNoKeys) {
  EXPECT_EQ(ParseRegFile(""), RegKey());
  EXPECT_EQ(ParseRegFile("\n\r\n"), RegKey());
  EXPECT_EQ(ParseRegFile("Windows Registry Editor Version 5.00\n"), RegKey());
}

struct DamagedCase {
  std::string text;
  int line;
};

class RegFileDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RegFileDamagedTest, NamesTheLineWhereReadingStopped) {
  try {
    ParseRegFile(GetParam().text);
    FAIL() << "read without complaint";
  } catch (const RegFormatError& error) {
    EXPECT_EQ(error.line(), GetParam().line);
  }
}

const std::string kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RegFileDamagedTest,
    ::testing::Values(
        DamagedCase{"StartDir=/home\n", 1},
        DamagedCase{"Windows Registry Editor Version 5.00\n\"A\"=\"x\"\n", 2},
        DamagedCase{kHead + "\"A\"=\"unclosed\n", 4}, DamagedCase{kHead + "\"A\"=\"x\" tail\n", 4},
        DamagedCase{kHead + "\"A\"=text\n", 4}, DamagedCase{kHead + "\"A\" \"x\"\n", 4},
        DamagedCase{kHead + "\"A\"=dword:123456789\n", 4}, DamagedCase{kHead + "\"A\"=dword:\n", 4},
        DamagedCase{kHead + "\"A\"=hex:01,zz\n", 4}, DamagedCase{kHead + "\"A\"=hex(x):01\n", 4},
        DamagedCase{kHead + "\"B\"=dword:1\n\"A\"=hex:01,\\\n  0g\n", 5},
        DamagedCase{kHead + "\"A\"=hex:01,\\\n", 4}, DamagedCase{kHead + "\"A\"=hex(1):41\n", 4},
        DamagedCase{kHead + "[HKEY_CURRENT_USER\\K\n", 4}, DamagedCase{kHead + "[\\]\n", 4},
        DamagedCase{kHead + "free text\n", 4}, DamagedCase{Utf16LeWithBom(kHead) + "x", 4},
        // Deeper than the registry's keys may be; the deepest would overflow a recursive reader.
        DamagedCase{kHead + "[" + PathOfDepth(kMaxKeyDepth + 1) + "]\n", 4},
        DamagedCase{kHead + "[-" + PathOfDepth(kMaxKeyDepth + 1) + "]\n", 4},
        DamagedCase{kHead + "\n[" + PathOfDepth(105000) + "]\n", 5}));

}  // namespace
}  // namespace kesh
