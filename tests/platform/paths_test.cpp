/*
 * Tables of inputs and expected results for the path helpers, which work on the text alone: none
 * of the named files has to exist.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_cases.h"

namespace kesh {
namespace {

using test_support::ExpectEach;
using test_support::TextCase;

// At most one quote goes from each end, each end on its own, so doubled quotes keep their inner
// pair. Outer blanks shield the quotes.
TEST(PathsTest, StripQuotes) {
  const TextCase cases[] = {
      {"\"/tmp/my file.txt\"", "/tmp/my file.txt"},
      {"\"/tmp/open", "/tmp/open"},
      {"/tmp/close\"", "/tmp/close"},
      {"\"", ""},
      {"\"\"", ""},
      {"\"\"x\"\"", "\"x\""},
      {" \"x\" ", " \"x\" "},
      {"a\"b", "a\"b"},
      {"", ""},
  };
  ExpectEach(StripQuotes, std::begin(cases), std::end(cases));
}

// The last dot counts only after the last slash.
TEST(PathsTest, ExtractFileExt) {
  const TextCase cases[] = {
      {"x.tar.gz", ".gz"},
      {"/a.b/c", ""},
      {"/a.b/c.txt", ".txt"},
      {"name.", "."},
      {".bashrc", ".bashrc"},
      {"Makefile", ""},
      {"", ""},
      {"/dir.d/", ""},
  };
  ExpectEach(ExtractFileExt, std::begin(cases), std::end(cases));
}

// An empty extension removes the old one.
TEST(PathsTest, ChangeFileExt) {
  const struct {
    const char* name;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"r.txt", ".htm", "r.htm"},
      {"/a/r", ".htm", "/a/r.htm"},
      {"/a.b/r", ".htm", "/a.b/r.htm"},
      {"x.tar.gz", ".htm", "x.tar.htm"},
      {"r.txt", "", "r"},
      {"", ".htm", ".htm"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ChangeFileExt(test.name, test.ext), test.expected);
  }
}

// Control bytes such as 0x01 are trimmed like blanks, but bytes above 0x7F stay.
TEST(PathsTest, TrimBlanks) {
  const TextCase cases[] = {
      {"  /tmp  ", "/tmp"}, {"\t\r\n/a b\x01", "/a b"}, {"   ", ""}, {"", ""},
      {"x", "x"},           {"\xD0\xAF ", "\xD0\xAF"},
  };
  ExpectEach(TrimBlanks, std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace kesh
