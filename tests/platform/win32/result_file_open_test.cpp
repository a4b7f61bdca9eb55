// The result file and the style sheet, opened by their UTF-16 names in binary: the bytes written
// are the bytes in the file.
#include "platform/result_file_open.h"

#include <io.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/unique_fd.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

TEST(WindowsResultFileTest, WritesTheBytesAsTheyAreAndEmptiesAnOldFile) {
  TempDir temp;
  const std::string name = temp / ".Отчёт.txt";  // hidden under Wine
  WriteFile(name, "an old report, longer than the new one");
  std::string reason;
  UniqueFd fd(OpenResultFile(name, reason));
  ASSERT_TRUE(fd) << reason;
  const std::string bytes = "a\r\nb\n\x1A\xFF";
  ASSERT_EQ(::_write(fd.get(), bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
  fd.Reset(-1);
  EXPECT_EQ(ReadFile(name), bytes);
}

TEST(WindowsResultFileTest, FailuresSayWhy) {
  TempDir temp;
  std::string reason;
  EXPECT_EQ(OpenResultFile(temp / "missing\\r.txt", reason), -1);
  EXPECT_EQ(reason, "No such file or directory");
  errno = 0;
  EXPECT_EQ(OpenFileForReading(temp.path()), -1);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(OpenFileForReading(temp / "none.css"), -1);
  EXPECT_EQ(errno, ENOENT);
  WriteFile(temp / "Стиль.css", "b{}\r\n");
  const UniqueFd css(OpenFileForReading(temp / "Стиль.css"));
  char buffer[16];
  EXPECT_EQ(::_read(css.get(), buffer, sizeof buffer), 5);
}

}  // namespace
}  // namespace kesh::test_support
