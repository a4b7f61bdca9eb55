#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace kesh {
namespace {

std::string Encode(std::string_view utf8, CodePage code_page) {
  std::string out;
  EncodeText(utf8, code_page, out);
  return out;
}

std::string Html(std::string_view utf8) {
  std::string out;
  EncodeHtmlText(utf8, CodePage::kWin1251, out);
  return out;
}

std::string HtmlRaw(std::string_view utf8) {
  std::string out;
  EncodeHtmlRaw(utf8, CodePage::kWin1251, out);
  return out;
}

std::string Terminal(std::string_view utf8) {
  std::string out;
  EncodeTerminalText(utf8, out);
  return out;
}

struct CodecCase {
  const char* utf8;
  std::string win1251;
  std::string html;
  std::string terminal;
};

const CodecCase kCodecCases[] = {
    {"plain name.txt", "plain name.txt", "plain name.txt", "plain name.txt"},
    {"Папка", "\xCF\xE0\xEF\xEA\xE0", "\xCF\xE0\xEF\xEA\xE0", "Папка"},
    {"Ёлка ёж", "\xA8\xEB\xEA\xE0 \xB8\xE6", "\xA8\xEB\xEA\xE0 \xB8\xE6", "Ёлка ёж"},
    {"№1 €",
     "\xB9"
     "1 \x88",
     "\xB9"
     "1 \x88",
     "№1 €"},
    {"café", "caf?", "caf&#233;", "café"},
    {"a😀b", "a?b", "a&#128512;b", "a😀b"},
    {"tab\there\r\n\x7F", "tab?here???", "tab?here???", "tab?here???"},
    // An escape sequence that would retitle a terminal.
    {"\x1B]0;title\x07", "?]0;title?", "?]0;title?", "?]0;title?"},
    // U+0098 decodes from the unassigned Windows-1251 byte; it is a control code, not a letter.
    // U+009B is a terminal's one-character escape.
    {"x\xC2\x98y\xC2\x9B", "x?y?", "x?y?", "x?y?"},
    // Invalid UTF-8: a lone continuation byte, a sequence cut short, an overlong form, a surrogate.
    {"\x80", "?", "?", "?"},
    {"\xE2\x82z", "??z", "??z", "??z"},
    {"\xC0\xAF", "??", "??", "??"},
    {"\xED\xA0\x80", "???", "???", "???"},
    {"\xD0", "?", "?", "?"},
    {"a&b<c>\"d\"", "a&b<c>\"d\"", "a&amp;b&lt;c&gt;&quot;d&quot;", "a&b<c>\"d\""},
    {"", "", "", ""},
};

TEST(TextCodecTest, EncodesEachCharacterForPlainTextHtmlAndTerminal) {
  for (const CodecCase& test : kCodecCases) {
    SCOPED_TRACE(test.utf8);
    EXPECT_EQ(Encode(test.utf8, CodePage::kWin1251), test.win1251);
    EXPECT_EQ(Html(test.utf8), test.html);
    EXPECT_EQ(Terminal(test.utf8), test.terminal);
    EXPECT_EQ(Encode(test.utf8, CodePage::kUtf8), test.terminal);
  }
}

TEST(TextCodecTest, HtmlInUtf8WritesEveryCharacterAsItselfAndEscapesMarkup) {
  const auto html = [](std::string_view utf8, bool raw) {
    std::string out;
    (raw ? EncodeHtmlRaw : EncodeHtmlText)(utf8, CodePage::kUtf8, out);
    return out;
  };
  EXPECT_EQ(html("Ελληνικά 中文 😀 café Ёж", false), "Ελληνικά 中文 😀 café Ёж");
  EXPECT_EQ(html("<b>&\"x\"</b>", false), "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;");
  EXPECT_EQ(html("<b>中</b>", true), "<b>中</b>");
  EXPECT_EQ(html("a\tb\xFF\xC2\x9B", false), "a?b??");
  EXPECT_EQ(html("a\tb\xFF\xC2\x9B", true), "a?b??");
}

// Long plain text is taken eight bytes at a time: a byte that is not plain, at any place of such a
// stretch, is encoded as it is alone (every encoder works character by character).
TEST(TextCodecTest, EveryByteOfLongTextIsEncodedAsItIsAlone) {
  const std::string plain = "abcdefghijklmnopqrstuvwx";
  for (const std::string odd :
       {"\x01", "\x1F", "\x7F", "\x80", "\xFF", "Я", "&", "<", ">", "\"", " ", "~"}) {
    for (size_t at = 0; at <= plain.size(); ++at) {
      const std::string text = plain.substr(0, at) + odd + plain.substr(at);
      SCOPED_TRACE(text);
      const std::string head = plain.substr(0, at);
      const std::string tail = plain.substr(at);
      EXPECT_EQ(Encode(text, CodePage::kWin1251), head + Encode(odd, CodePage::kWin1251) + tail);
      EXPECT_EQ(Html(text), head + Html(odd) + tail);
      EXPECT_EQ(HtmlRaw(text), head + HtmlRaw(odd) + tail);
    }
  }
}

TEST(TextCodecTest, EncodersAppendToTheBuffer) {
  std::string out = "head ";
  EncodeText("Я", CodePage::kWin1251, out);
  EncodeHtmlText("<", CodePage::kWin1251, out);
  EncodeHtmlRaw("<", CodePage::kWin1251, out);
  EXPECT_EQ(out, "head \xDF&lt;<");
}

TEST(TextCodecTest, RawHtmlKeepsMarkupButReferencesMissingCharacters) {
  EXPECT_EQ(HtmlRaw("<b>Отчёт</b> & café\t"), "<b>\xCE\xF2\xF7\xB8\xF2</b> & caf&#233;?");
}

TEST(TextCodecTest, ConvertToDosMapsByteForByte) {
  EXPECT_EQ(ConvertToDos("\xCF\xE0\xEF\xEA\xE0"), "\x8F\xA0\xAF\xAA\xA0");
  // А, я, Ё, ё, no-break space, №, degree sign.
  EXPECT_EQ(ConvertToDos("\xC0\xFF\xA8\xB8\xA0\xB9\xB0"), "\x80\xEF\xF0\xF1\xFF\xFC\xF8");
  // ASCII, control bytes included, is unchanged.
  const std::string ascii = "Dir 1\x1A\x1C\x7F\t~";
  EXPECT_EQ(ConvertToDos(ascii), ascii);
  // Dashes, typographic quotes, the euro sign and the unassigned byte have no code page 866 form.
  EXPECT_EQ(ConvertToDos("\x96\x97\xAB\xBB\x88\x98"), "??????");
  EXPECT_EQ(ConvertToDos(""), "");
}

TEST(TextCodecTest, ConvertToDosKeepsTheLengthOfEveryByte) {
  std::string all_bytes;
  for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  EXPECT_EQ(ConvertToDos(all_bytes).size(), all_bytes.size());
}

TEST(TextCodecTest, Dos866EncodingIsWindows1251ConvertedToDos) {
  for (const char* utf8 : {"Папка Ёё №5", "café — «x»", "a\tb\xFF", "€ and ‰"}) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(Encode(utf8, CodePage::kDos866), ConvertToDos(Encode(utf8, CodePage::kWin1251)));
  }
  EXPECT_EQ(Encode("Папка", CodePage::kDos866), "\x8F\xA0\xAF\xAA\xA0");
}

// Characters of two UTF-8 bytes are looked up in a table of their own: each one is its
// Windows-1251 byte, or "?" for the C1 codes and what the code page lacks; in code page 866 that
// byte converted. A lead byte before anything but a continuation byte stays an invalid byte.
TEST(TextCodecTest, EveryTwoByteCharacterIsItsSingleByte) {
  for (char32_t code = 0x80; code < 0x800; ++code) {
    std::string character;
    AppendUtf8(code, character);
    const int byte = code < 0xA0 ? -1 : Win1251Byte(character);
    const std::string win1251 = byte < 0 ? "?" : std::string(1, static_cast<char>(byte));
    const std::string text = "a" + character + "b";
    ASSERT_EQ(Encode(text, CodePage::kWin1251), "a" + win1251 + "b") << static_cast<int>(code);
    ASSERT_EQ(Encode(text, CodePage::kDos866), "a" + ConvertToDos(win1251) + "b");
  }
  EXPECT_EQ(Encode("\xD0"
                   "A\xD0\xD0\x9F",
                   CodePage::kWin1251),
            "?A?\xCF");
}

TEST(TextCodecTest, Win1251ByteOfOneCharacter) {
  const struct {
    const char* utf8;
    int expected;
  } cases[] = {
      {"a", 'a'}, {"\t", 9}, {"Я", 0xDF}, {"я", 0xFF}, {"Ё", 0xA8},  {"€", 0x88},
      {"é", -1},  {"", -1},  {"ab", -1},  {"Яa", -1},  {"\xFF", -1}, {"\xD0", -1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.utf8);
    EXPECT_EQ(Win1251Byte(test.utf8), test.expected);
  }
}

}  // namespace
}  // namespace kesh
