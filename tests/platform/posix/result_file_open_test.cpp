/*
 * Checks how OpenResultFile opens a report's destination: plain files, symbolic links, a pipe
 * under /dev/fd and a FIFO. Most tests go through WriteReport, which opens, writes six bytes, cuts
 * the file there and returns an empty text or the reason of the failure. Where the descriptor
 * itself matters, the tests call OpenResultFile directly.
 */
#include "platform/result_file_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/unique_fd.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// Only has to differ from 0, as the test that uses it runs as root.
constexpr uid_t kOtherUser = 65534;

// Opens name, writes "report" over it, cuts it there and closes it; the reason of a failure.
std::string WriteReport(const std::string& name) {
  std::string reason;
  const UniqueFd fd(OpenResultFile(name, reason));
  if (!fd) return reason;
  EXPECT_EQ(::write(fd.get(), "report", 6), 6);
  // Has to give 0 for a pipe as well, since the /dev/fd test comes through here.
  EXPECT_EQ(CutResultFileAt(fd.get(), 6), 0);
  return "";
}

TEST(ResultFileOpen, CreatesAndEmptiesFilesAndFollowsOwnLinks) {
  TempDir dir;
  WriteFile(dir / "old.txt", "old content, longer than the report");
  WriteFile(dir / "target.txt", "old");
  // A relative target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(::symlink("target.txt", (dir / "own link").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "target.txt").c_str(), (dir / "chain").c_str()), 0);
  ASSERT_EQ(::symlink("chain", (dir / "chain of two").c_str()), 0);
  ASSERT_EQ(::symlink("made by link.txt", (dir / "dangling").c_str()), 0);

  struct Case {
    const char* name;
    const char* written;  // the file that holds the report afterwards
  } const cases[] = {{"new.txt", "new.txt"},
                     {"old.txt", "old.txt"},
                     {"own link", "target.txt"},
                     {"chain of two", "target.txt"},
                     {"dangling", "made by link.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases end in target.txt; without the reset, the report of the first would let the second
    // pass unwritten.
    WriteFile(dir / "target.txt", "old");
    EXPECT_EQ(WriteReport(dir / c.name), "");
    EXPECT_EQ(ReadFile(dir / c.written), "report");
  }
  std::string reason;
  EXPECT_EQ(OpenResultFile(dir / "missing/out.txt", reason), -1);
  EXPECT_EQ(reason, "No such file or directory");
}

TEST(ResultFileOpen, StandardOutputThroughDevFd) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // write_end stays open while WriteReport opens and closes a descriptor of its own.
  const UniqueFd read_end(pipe_fds[0]), write_end(pipe_fds[1]);
  EXPECT_EQ(WriteReport("/dev/fd/" + std::to_string(write_end.get())), "");
  // Filled with zeros, so the six bytes read form an ended string.
  char buffer[16] = {};
  EXPECT_EQ(::read(read_end.get(), buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "report");
}

// A plain open for writing would wait here until somebody reads the FIFO.
TEST(ResultFileOpen, AFifoNeverBlocks) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string reason;
  EXPECT_EQ(OpenResultFile(fifo, reason), -1);
  EXPECT_EQ(reason, "канал (FIFO) никто не читает");

  // With a reader it opens, and the writes block as usual rather than failing with EAGAIN.
  const UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader);
  const UniqueFd writer(OpenResultFile(fifo, reason));
  ASSERT_TRUE(writer) << reason;
  EXPECT_EQ(::fcntl(writer.get(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(ResultFileOpen, ALinkOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  TempDir dir;
  WriteFile(dir / "victim.txt", "precious");
  ASSERT_EQ(::symlink("victim.txt", (dir / "planted").c_str()), 0);
  ASSERT_EQ(::lchown((dir / "planted").c_str(), kOtherUser, kOtherUser), 0);
  // Reached through a link of the user's own, the planted one is refused all the same.
  ASSERT_EQ(::symlink("planted", (dir / "own").c_str()), 0);
  // Both names must give the same message, naming the planted link and not the path that was asked
  // for.
  for (const char* name : {"planted", "own"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteReport(dir / name),
              "символьная ссылка " + (dir / "planted") + " принадлежит другому пользователю");
  }
  // The old content shows that the refusal came before the file was emptied.
  EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious");
}

}  // namespace
}  // namespace kesh
