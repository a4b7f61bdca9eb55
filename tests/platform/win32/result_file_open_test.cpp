// The result file and the style sheet, opened by their UTF-16 names in binary: the bytes written
// are the bytes in the file.
#include "platform/result_file_open.h"

#include <io.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "platform/unique_fd.h"
#include "support/temp_tree.h"
#include "support/win32/wide.h"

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
  EXPECT_EQ(reason, "Путь не найден");  // the system's message, Wine's Russian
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

TEST(WindowsResultFileTest, ASecondWriterIsRefusedAndReadersAreNot) {
  TempDir temp;
  const std::string name = temp / "report.txt";
  std::string reason;
  UniqueFd first(OpenResultFile(name, reason));
  ASSERT_TRUE(first) << reason;
  ASSERT_EQ(::_write(first.get(), "first", 5), 5);
  EXPECT_EQ(OpenResultFile(name, reason), -1);
  EXPECT_EQ(reason, "файл-результат открыт другой программой");
  // Nor may another program delete it or write it meanwhile.
  EXPECT_NE(::_wremove(Wide(name).c_str()), 0);
  const HANDLE writer = ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  // A viewer reads it while it is written.
  const UniqueFd viewer(OpenFileForReading(name));
  EXPECT_TRUE(viewer);
  first.Reset(-1);
  EXPECT_EQ(ReadFile(name), "first");
}

}  // namespace
}  // namespace kesh::test_support
