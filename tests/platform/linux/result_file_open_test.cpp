/*
 * Checks how the file for a report is opened: which names and links lead to a file, and which are
 * refused with a reason. Most tests go through WriteReport, which opens, writes and cuts like a
 * program saving a report, and returns an empty string on success. Refusals are checked together
 * with the old content, which must survive them. The tests that need files of another user run
 * only as root.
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

constexpr uid_t kOtherUser = 65534;

// Opens name, writes "report" over it, cuts it there and closes it; the reason of a failure.
std::string WriteReport(const std::string& name) {
  std::string reason;
  const UniqueFd fd(OpenResultFile(name, reason));
  // The descriptor is tested before the reason, so a failure returns the text that OpenResultFile
  // left there.
  if (!fd) return reason;
  EXPECT_EQ(::write(fd.get(), "report", 6), 6);
  // Old text longer than the six bytes must not remain behind them. The cut has to return 0 for a
  // pipe too, since the /dev/fd test comes through here.
  EXPECT_EQ(CutResultFileAt(fd.get(), 6), 0);
  return "";
}

TEST(ResultFileOpen, CreatesAndEmptiesFilesAndFollowsOwnLinks) {
  TempDir dir;
  WriteFile(dir / "old.txt", "old content, longer than the report");
  WriteFile(dir / "target.txt", "old");
  // A relative target is resolved from the folder of the link, not from the working directory, so
  // the bare name finds the file in dir.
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
    // Two of the links end at this file. Without the reset, the report written through the first
    // would let the second pass without writing anything.
    WriteFile(dir / "target.txt", "old");
    EXPECT_EQ(WriteReport(dir / c.name), "");
    EXPECT_EQ(ReadFile(dir / c.written), "report");
  }
  std::string reason;
  // A missing parent folder is not created, and the reason is the system's own error text.
  EXPECT_EQ(OpenResultFile(dir / "missing/out.txt", reason), -1);
  EXPECT_EQ(reason, "No such file or directory");
}

TEST(ResultFileOpen, StandardOutputThroughDevFd) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const UniqueFd read_end(pipe_fds[0]), write_end(pipe_fds[1]);
  EXPECT_EQ(WriteReport("/dev/fd/" + std::to_string(write_end.get())), "");
  // The zeros behind the six bytes read end the string for the comparison below.
  char buffer[16] = {};
  EXPECT_EQ(::read(read_end.get(), buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "report");
}

// A plain open of a FIFO for writing waits until someone reads it, so without a reader the call
// has to fail at once instead of hanging.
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
  // lchown changes the link itself; chown would follow it and give away victim.txt.
  ASSERT_EQ(::lchown((dir / "planted").c_str(), kOtherUser, kOtherUser), 0);
  // Reached through a link of the user's own, the planted one is refused all the same.
  ASSERT_EQ(::symlink("planted", (dir / "own").c_str()), 0);
  for (const char* name : {"planted", "own"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteReport(dir / name),
              "символьная ссылка " + (dir / "planted") + " принадлежит другому пользователю");
  }
  EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious");
}

// The first descriptor stays open to the end of the test. Both writers live in one process, so the
// refusal must tell open files apart, not just processes.
TEST(ResultFileOpen, ASecondWriterIsRefusedAndReadersAreNot) {
  TempDir dir;
  const std::string name = dir / "report.txt";
  std::string reason;
  const UniqueFd first(OpenResultFile(name, reason));
  ASSERT_TRUE(first) << reason;
  ASSERT_EQ(::write(first.get(), "first", 5), 5);
  const UniqueFd viewer(OpenFileForReading(name));
  EXPECT_TRUE(viewer);
  // Neither through the name nor through a link of it, and the first one's bytes stay.
  ASSERT_EQ(::symlink("report.txt", (dir / "link").c_str()), 0);
  for (const char* path : {"report.txt", "link"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteReport(dir / path), "файл-результат уже пишет другая программа");
  }
  // The refusal has to come before the file is emptied, or the first writer's bytes would be gone.
  EXPECT_EQ(ReadFile(name), "first");
}

// In a sticky folder a file is accepted only from the user or from the owner of the folder. With
// the folder owned by 0 and the file by 65534 it is refused; with both owned by 65534 it is
// accepted, as is a foreign file where the sticky bit is missing.
TEST(ResultFileOpen, AFileOfAnotherUserInAStickySharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  TempDir dir;
  struct Case {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t file_owner;
    bool fifo;
    bool refused;
  } const cases[] = {
      {"another user's file in /tmp", 01777, 0, kOtherUser, false, true},
      {"another user's FIFO in /tmp", 01777, 0, kOtherUser, true, true},
      {"in a group's sticky folder", 01770, 0, kOtherUser, false, true},
      {"the user's own file", 01777, 0, 0, false, false},
      {"the folder owner's file", 01777, kOtherUser, kOtherUser, false, false},
      {"in a folder that is not sticky", 0777, 0, kOtherUser, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / c.name;
    test_support::MakeFolder(folder);
    // The mode is set by chmod because the umask does not apply to it, so the sticky and write
    // bits arrive as listed.
    ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, 0), 0);
    const std::string file = folder + "/Arborix.txt";
    UniqueFd reader;
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
      // With a reader present the FIFO could be opened for writing, so the refusal can only come
      // from its owner.
      reader.Reset(::open(file.c_str(), O_RDONLY | O_NONBLOCK));
    } else {
      WriteFile(file, "planted");
      ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    }
    ASSERT_EQ(::chown(file.c_str(), c.file_owner, c.file_owner), 0);
    EXPECT_EQ(WriteReport(file),
              c.refused ? "файл " + file + " в общей папке принадлежит другому пользователю" : "");
    // A FIFO keeps no content to compare, and opening it again for reading could wait for a
    // writer.
    if (!c.fifo) {
      EXPECT_EQ(ReadFile(file), c.refused ? "planted" : "report");
    }
  }
}

}  // namespace
}  // namespace kesh
