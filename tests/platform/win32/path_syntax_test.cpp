// Windows paths: "\" between names (and "/"), drive parts "C:" and "\\server\share".
#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"
#include "platform/text_cases.h"

namespace kesh {
namespace {

using test_support::ExpectEach;
using test_support::TextCase;

// The delimiter is added only when it is missing, and an empty path gets one too.
TEST(WindowsPathsTest, AddBackslash) {
  const TextCase cases[] = {
      {"C:\\", "C:\\"}, {"C:\\Dir\\", "C:\\Dir\\"}, {"C:\\Dir", "C:\\Dir\\"}, {"", "\\"}};
  ExpectEach(AddBackslash, std::begin(cases), std::end(cases));
}

// Only one trailing backslash goes: "C:\\" with two becomes "C:\", which then stays, because "C:"
// alone would mean the current folder of that drive. A lone backslash has no drive to protect and
// becomes empty. A trailing "/" is left alone.
TEST(WindowsPathsTest, RemoveBackslashKeepsADriveRoot) {
  const TextCase cases[] = {
      {"C:\\", "C:\\"},
      {"C:\\Dir", "C:\\Dir"},
      {"C:\\Dir\\", "C:\\Dir"},
      {"\\\\server\\share\\", "\\\\server\\share"},
      {"C:\\\\", "C:\\"},
      {"\\", ""},
      {"", ""},
      {"C:/Dir/", "C:/Dir/"},
  };
  ExpectEach(RemoveBackslash, std::begin(cases), std::end(cases));
}

// The drive part ends before the next delimiter and keeps its case and slashes as written. A path
// with neither a drive letter nor a share gives an empty string.
TEST(WindowsPathsTest, TheDrivePartIsWhatExtractFileDriveGives) {
  const TextCase cases[] = {
      {"C:\\Work\\", "C:"},
      {"c:", "c:"},
      {"\\\\server\\share\\Work\\", "\\\\server\\share"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"//server/share/x", "//server/share"},
      {"\\Work\\", ""},
      {"Work", ""},
  };
  ExpectEach(MountPointOf, std::begin(cases), std::end(cases));
}

TEST(WindowsPathsTest, FileNamePartsStopAtEitherDelimiterAndTheDrive) {
  const TextCase names[] = {{"C:\\a\\b.txt", "b.txt"},
                            {"C:/a/b.txt", "b.txt"},
                            {"C:b.txt", "b.txt"},
                            {"C:\\a\\", ""},
                            {"b.txt", "b.txt"}};
  ExpectEach(ExtractFileName, std::begin(names), std::end(names));
  // The delimiter before the name is dropped, except at a root, where it is part of the folder.
  const TextCase folders[] = {
      {"C:\\a\\b.txt", "C:\\a"},
      {"C:\\b.txt", "C:\\"},
      {"C:b.txt", "C:"},
      {"\\b.txt", "\\"},
      {"b.txt", ""},
      {"a\\b.txt", "a"},
      {"\\\\srv\\share\\b.txt", "\\\\srv\\share"},
  };
  ExpectEach(ExtractFileDir, std::begin(folders), std::end(folders));
  // A dot counts only after the last delimiter or drive colon, so the folder "a.b" lends no
  // extension to "c".
  const TextCase extensions[] = {{"C:\\a.b\\c", ""}, {"C:a.txt", ".txt"}, {"C:\\a.b\\c.d", ".d"}};
  ExpectEach(ExtractFileExt, std::begin(extensions), std::end(extensions));
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\report", ".htm"), "C:\\a.b\\report.htm");
}

}  // namespace
}  // namespace kesh
