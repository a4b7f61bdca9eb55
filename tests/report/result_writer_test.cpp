#include "report/result_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "report/write_call.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using namespace test_support;

// Puts a write call in place for one test and restores write(2) afterwards.
class ScopedWriteCall {
 public:
  explicit ScopedWriteCall(WriteCall call) : previous_(SetWriteCall(call)) {}
  ~ScopedWriteCall() { SetWriteCall(previous_); }

 private:
  WriteCall previous_;
};

int OpenForWriting(const std::string& file) {
  return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  return bytes;
}

TEST(ResultWriterTest, WritesEverythingAppendedAcrossManyBlocks) {
  const TempDir folder;
  const std::string file = folder / "out";
  const std::string bytes = Pattern(3 * 1024 * 1024 + 17);
  ResultWriter out(UniqueFd(OpenForWriting(file)));
  for (size_t at = 0; at < bytes.size(); at += 1000)
    out.Append(std::string_view(bytes).substr(at, 1000));
  out.Close();
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_FALSE(out.failed());
  EXPECT_NO_THROW(out.Close());
}

// A file is written over from its start, and what is left of the old one is cut off at the close,
// after a failed write too; the writing itself never empties the file first.
TEST(ResultWriterTest, WritesOverAnOldFileAndCutsWhatIsLeftOfIt) {
  static bool fail_second;
  static int calls;
  ScopedWriteCall writes(+[](int fd, const void* data, size_t size) -> ssize_t {
    if (fail_second && ++calls == 2) {
      errno = EIO;
      return -1;
    }
    return ::write(fd, data, size);
  });
  const struct {
    size_t old_size;
    size_t new_size;
    bool fail_second_write;
    size_t kept;  // the bytes the file holds afterwards
  } cases[] = {
      {5000000, 1000, false, 1000},
      {1000, 3000000, false, 3000000},
      {0, 0, false, 0},
      {5000000, 3000000, true, 1049000},  // the first flush (1 MiB, in whole appends) went out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.new_size);
    fail_second = c.fail_second_write;
    calls = 0;
    const TempDir folder;
    const std::string file = folder / "out";
    WriteFile(file, std::string(c.old_size, 'o'));
    const std::string bytes = Pattern(c.new_size);
    ResultWriter out(UniqueFd(open(file.c_str(), O_WRONLY | O_CLOEXEC)));
    try {
      for (size_t at = 0; at < bytes.size(); at += 1000)
        out.Append(std::string_view(bytes).substr(at, 1000));
      out.Close();
    } catch (const WriteError& e) {
      EXPECT_TRUE(c.fail_second_write);
      EXPECT_EQ(e.error(), EIO);
      EXPECT_THROW(out.Close(), WriteError);
    }
    EXPECT_EQ(ReadFile(file), bytes.substr(0, c.kept));
  }
}

// Interrupted calls and writes that take only a few bytes each are carried on until all is out.
TEST(ResultWriterTest, RetriesInterruptedAndShortWrites) {
  static int calls;
  calls = 0;
  ScopedWriteCall stingy(+[](int fd, const void* data, size_t size) -> ssize_t {
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    return ::write(fd, data, size < 5 ? size : 5);
  });
  const TempDir folder;
  const std::string file = folder / "out";
  const std::string bytes = Pattern(1000);
  ResultWriter out(UniqueFd(OpenForWriting(file)));
  out.Append(bytes);
  out.Close();
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_GT(calls, 200);
}

TEST(ResultWriterTest, FullDeviceFailsAtFlushAndStaysFailed) {
  ResultWriter out(UniqueFd(open("/dev/full", O_WRONLY | O_CLOEXEC)));
  out.Append("line\r\n");
  EXPECT_FALSE(out.failed());
  try {
    out.Flush();
    FAIL() << "the flush succeeded";
  } catch (const WriteError& e) {
    EXPECT_EQ(e.error(), ENOSPC);
    EXPECT_STREQ(e.what(), "Ошибка записи файла-результата!");
  }
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.error(), ENOSPC);
  // Later writes are dropped and every flush and close reports the failure again.
  out.Append("more\r\n");
  EXPECT_TRUE(out.buffer().size() <= 6);
  EXPECT_THROW(out.Flush(), WriteError);
  EXPECT_TRUE(out.buffer().empty());
  EXPECT_THROW(out.Close(), WriteError);
  EXPECT_THROW(out.Close(), WriteError);
}

TEST(ResultWriterTest, FailureOfABigAppendRaisesAtOnce) {
  ResultWriter out(UniqueFd(open("/dev/full", O_WRONLY | O_CLOEXEC)));
  EXPECT_THROW(out.Append(Pattern(2 * 1024 * 1024)), WriteError);
  EXPECT_TRUE(out.failed());
}

TEST(ResultWriterTest, ReportsCallsThatWriteNothingAndFailedClose) {
  {
    ScopedWriteCall nothing(+[](int, const void*, size_t) -> ssize_t { return 0; });
    const TempDir folder;
    ResultWriter out(UniqueFd(OpenForWriting(folder / "out")));
    out.Append("x");
    EXPECT_THROW(out.Close(), WriteError);
    EXPECT_EQ(out.error(), ENOSPC);
  }
  // A descriptor that is no longer open cannot be closed.
  const TempDir folder;
  const int fd = OpenForWriting(folder / "out");
  close(fd);
  ResultWriter out{UniqueFd(fd)};
  EXPECT_THROW(out.Close(), WriteError);
  EXPECT_EQ(out.error(), EBADF);
}

TEST(ResultWriterTest, LeavesABorrowedDescriptorOpen) {
  const TempDir folder;
  const std::string file = folder / "out";
  const int fd = OpenForWriting(file);
  {
    ResultWriter out = ResultWriter::Borrowing(fd);
    out.Append("first");
    out.Close();
  }
  EXPECT_EQ(write(fd, "+", 1), 1);
  close(fd);
  EXPECT_EQ(ReadFile(file), "first+");
}

}  // namespace
}  // namespace kesh
