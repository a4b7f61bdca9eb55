// End-to-end: the kesharborix binary in hostile places: links and FIFOs at the result path,
// closed standard descriptors, names that would steer a terminal, folders that cannot be searched,
// a low limit of open files, a standard output that takes nothing.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kBinary = KESH_BINARY;
// The uid that Linux systems commonly give to "nobody".
constexpr int kOtherUser = 65534;
constexpr const char* kCannotOpen = "Не могу открыть файл-результат на запись!";

// Each test starts with Work holding just a.txt, so an undisturbed build gives the start folder's
// line and one branch. Tests compare against this short report to show that nothing else got in.
class CliHostilePlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir_ / "Work/a.txt", 10);
    work_ = dir_ / "Work";
    // The second user must be able to reach the test's folders.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  }

  // A fixed time zone, locale and configuration folder keep the tester's own settings out of the
  // run. The default uid keeps the current user.
  ProgramOptions Options(int uid = -1) {
    ProgramOptions options;
    options.env = {{"TZ", "UTC"}, {"LC_ALL", "C.UTF-8"}, {"XDG_CONFIG_HOME", dir_ / "config"}};
    options.uid = uid;
    return options;
  }

  ProgramResult Run(const std::vector<std::string>& args, int uid = -1) {
    return RunProgram(kBinary, args, Options(uid));
  }

  // Runs the binary through bash: script sees it as "$0" and the arguments as "$@".
  ProgramResult RunInShell(const std::string& script, std::vector<std::string> args) {
    // bash assigns the first argument after the script to $0 and the others to $1 onwards.
    args.insert(args.begin(), {"-c", script, kBinary});
    return RunProgram("/bin/bash", args, Options());
  }

  static void SkipUnlessRoot() {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  }

  TempDir dir_;
  std::string work_;
};

TEST_F(CliHostilePlaces, ALinkPlantedByAnotherUserIsNotFollowed) {
  SkipUnlessRoot();
  WriteFile(dir_ / "victim.txt", "precious");
  MakeFolder(dir_ / "Shared");
  // Linux can itself refuse to follow other users' links, but only in sticky folders that all may
  // write to. Without the sticky bit the refusal has to come from the program.
  ASSERT_EQ(::chmod((dir_ / "Shared").c_str(), 0777), 0);  // writable by all, not sticky
  ProgramOptions planter = Options(kOtherUser);
  ASSERT_EQ(RunProgram("/bin/ln", {"-s", dir_ / "victim.txt", dir_ / "Shared/Arborix.txt"}, planter)
                .status,
            0);

  // Without -o the result is Arborix.txt in the start folder, the very name that the other user
  // has taken.
  const ProgramResult build = Run({"--build", dir_ / "Shared"});
  EXPECT_EQ(build.status, 1);
  EXPECT_THAT(build.err, HasSubstr(kCannotOpen));
  EXPECT_THAT(build.err, HasSubstr("принадлежит другому пользователю"));
  // The build runs with rights to overwrite this file, so its content shows whether the link was
  // followed.
  EXPECT_EQ(ReadFile(dir_ / "victim.txt"), "precious");
}

TEST_F(CliHostilePlaces, AFileOrFifoPlantedInASharedFolderGetsNoReport) {
  SkipUnlessRoot();
  // The other user cannot look into the private folder, but a report written into a file of theirs
  // would tell them the names in it.
  MakeFile(dir_ / "Shared/private/secret name.txt", 1);
  ASSERT_EQ(::chmod((dir_ / "Shared").c_str(), 01777), 0);  // as /tmp
  ASSERT_EQ(::chmod((dir_ / "Shared/private").c_str(), 0700), 0);
  const std::string planted = dir_ / "Shared/Arborix.txt";
  const ProgramOptions planter = Options(kOtherUser);
  const std::string refusal = "файл " + planted + " в общей папке принадлежит другому пользователю";

  // A file of theirs that they can read: the default result file of a build of the folder.
  ASSERT_EQ(
      RunProgram("/bin/bash", {"-c", "umask 0; echo planted > \"$0\"", planted}, planter).status,
      0);
  const ProgramResult into_file = Run({"--build", dir_ / "Shared"});
  EXPECT_EQ(into_file.status, 1);
  EXPECT_THAT(into_file.err, HasSubstr(kCannotOpen));
  EXPECT_THAT(into_file.err, HasSubstr(refusal));
  // The refusal has to come before the file is emptied.
  EXPECT_EQ(ReadFile(planted), "planted\n");

  // A FIFO they read.
  ASSERT_EQ(::unlink(planted.c_str()), 0);
  ASSERT_EQ(RunProgram("/usr/bin/mkfifo", {"-m", "0666", planted}, planter).status, 0);
  // O_NONBLOCK lets the open return though nobody writes yet. The open reader matters: without it
  // the build could fail for lack of a reader and not because of the owner.
  const UniqueFd reader(::open(planted.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const ProgramResult into_fifo = Run({"--build", dir_ / "Shared"});
  EXPECT_EQ(into_fifo.status, 1);
  EXPECT_THAT(into_fifo.err, HasSubstr(refusal));
  char heard[64];
  // A read gives 0 when no writer is left and nothing is buffered, or -1 on an error; a positive
  // count would mean that some of the report leaked.
  EXPECT_LE(::read(reader.get(), heard, sizeof heard), 0);
}

// Read from a FIFO the test holds open, the report that went into it.
std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  // Stops at 0, when the last writer has closed, or at an error. Callers read after the program
  // has ended, so a short report waits complete in the pipe's buffer.
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

TEST_F(CliHostilePlaces, AFifoThatIsTheResultFileIsLeftOutOfTheReport) {
  const std::string fifo = dir_ / "Work/report.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened before the build, because the program refuses a FIFO that has no reader.
  const UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const ProgramResult build = Run({"--build", "-o", fifo, work_});
  EXPECT_EQ(build.status, 0) << build.err;
  // The FIFO lies in the start folder, yet a.txt is the only entry: the result is left out even
  // when it is no regular file.
  EXPECT_EQ(ReadAll(reader.get()), work_ + "/\r\n`---a.txt\r\n");
}

TEST_F(CliHostilePlaces, TheStyleSheetIsNeverTheResultFile) {
  WriteFile(dir_ / "my.css", "b { color: red }\r\n");
  ASSERT_EQ(::symlink("my.css", (dir_ / "link.css").c_str()), 0);
  ASSERT_EQ(::link((dir_ / "my.css").c_str(), (dir_ / "hard.css").c_str()), 0);
  // The same file under its own name, through a symbolic link and as a second hard link. Comparing
  // paths would catch only the first, and resolving links only the first two.
  for (const char* result : {"my.css", "link.css", "hard.css"}) {
    SCOPED_TRACE(result);
    const ProgramResult build = Run({"--build", "--html", "--set", "StylesFile=" + dir_ / "my.css",
                                     "-o", dir_ / result, work_});
    EXPECT_EQ(build.status, 1);
    EXPECT_THAT(build.err, HasSubstr(kCannotOpen));
    EXPECT_THAT(build.err, HasSubstr("файл-результат совпадает с CSS-файлом"));
    // The style sheet must be intact after each round, so the match is noticed before the result
    // file is emptied.
    EXPECT_EQ(ReadFile(dir_ / "my.css"), "b { color: red }\r\n");
  }
}

TEST_F(CliHostilePlaces, AResultFileThatAnotherBuildWritesIsRefused) {
  WriteFile(dir_ / "out.txt", "the other build's report");
  // Another build holds its lock on the file while it writes.
  const UniqueFd other(::open((dir_ / "out.txt").c_str(), O_WRONLY | O_CLOEXEC));
  // The lock belongs to this open file and lasts until the descriptor closes at the end of the
  // test, so the build meets it throughout.
  ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
  const ProgramResult build = Run({"--build", "-o", dir_ / "out.txt", work_});
  EXPECT_EQ(build.status, 1);
  EXPECT_THAT(build.err, HasSubstr(kCannotOpen));
  EXPECT_THAT(build.err, HasSubstr("файл-результат уже пишет другая программа"));
  // Untouched content means that the program takes the lock before it empties the file.
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), "the other build's report");
}

TEST_F(CliHostilePlaces, LinksOfTheUserOrOfRootAndStandardOutputAreFollowed) {
  // /dev/stdout is root's link to the kernel's link of descriptor 1.
  const ProgramResult to_stdout = Run({"--build", "-o", "/dev/stdout", work_});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.out, work_ + "/\r\n`---a.txt\r\n");

  // Process substitution hands over /dev/fd/N, a pipe into another program.
  const ProgramResult substituted =
      RunInShell("\"$0\" --build -o >(cat > \"$1\") \"$2\"; status=$?; wait $!; exit $status",
                 {dir_ / "substituted.txt", work_});
  EXPECT_EQ(substituted.status, 0) << substituted.err;
  EXPECT_EQ(ReadFile(dir_ / "substituted.txt"), work_ + "/\r\n`---a.txt\r\n");

  SkipUnlessRoot();
  // Root's link in a folder of the second user, to a file of that user.
  MakeFolder(dir_ / "Home");
  WriteFile(dir_ / "Home/target.txt", "");
  ASSERT_EQ(::chown((dir_ / "Home").c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::chown((dir_ / "Home/target.txt").c_str(), kOtherUser, kOtherUser), 0);
  // The target is relative and so resolves inside Home. The link's owner differs from the user who
  // runs the build, but root's links are accepted.
  ASSERT_EQ(::symlink("target.txt", (dir_ / "Home/by root").c_str()), 0);
  const ProgramResult as_user = Run({"--build", "-o", dir_ / "Home/by root", work_}, kOtherUser);
  EXPECT_EQ(as_user.status, 0) << as_user.err;
  EXPECT_EQ(ReadFile(dir_ / "Home/target.txt"), work_ + "/\r\n`---a.txt\r\n");
}

// An ordinary open for writing would wait until some reader came, so the program would hang here
// instead of reporting the failure.
TEST_F(CliHostilePlaces, AFifoWithoutReaderFailsAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const ProgramResult build = Run({"--build", "-o", dir_ / "fifo", work_});
  EXPECT_EQ(build.status, 1);
  EXPECT_THAT(build.err, HasSubstr(kCannotOpen));
  EXPECT_THAT(build.err, HasSubstr("канал (FIFO) никто не читает"));

  // A style sheet that is a FIFO nobody writes reads as empty instead of waiting for a writer.
  const ProgramResult page = Run({"--build", "--set", "ResultType=2", "--set",
                                  "StylesFile=" + dir_ / "fifo", "-o", dir_ / "page.htm", work_});
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_THAT(ReadFile(dir_ / "page.htm"), HasSubstr("<!--\r\n-->\r\n"));
}

// A newly opened file gets the lowest free descriptor. With number 2 closed the report could
// receive it, and the message about the missing folder would then land inside the report.
TEST_F(CliHostilePlaces, ClosedStandardDescriptorsTakeNoFile) {
  // The missing start folder is named on standard error, which must not be the report.
  const std::string missing = dir_ / "missing";
  // Closed are standard error alone, standard output alone, and all three together.
  for (const char* closing : {"2>&-", ">&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(closing);
    // exec puts the program in the shell's place, so it starts with exactly these descriptors
    // closed.
    const ProgramResult build = RunInShell(std::string("exec \"$0\" \"$@\" ") + closing,
                                           {"--build", "-o", dir_ / "out.txt", missing});
    EXPECT_EQ(build.status, 3);
    // Only the start folder's line: no message has mixed with the report.
    EXPECT_EQ(ReadFile(dir_ / "out.txt"), missing + "/\r\n");
  }
}

TEST_F(CliHostilePlaces, NamesOnTheTerminalCannotSteerIt) {
  // The name holds an escape sequence that sets a terminal's title, a line break that would start
  // a forged line, and a byte that is not valid UTF-8.
  const std::string evil = "e\x1B]0;o\x07\nforged\xFF";
  // The escape, the bell, the line break and the invalid byte each become one "?", four in all;
  // the printable characters between them stay.
  const std::string shown = "e?]0;o??forged?";
  MakeFile(dir_ / (evil + "/locked/x"), 1);
  // A folder that cannot be read makes the program print the name in an error message as well as
  // in the progress line.
  ASSERT_EQ(::chmod((dir_ / (evil + "/locked")).c_str(), 0), 0);
  ProgramOptions options = Options(kOtherUser);
  // The callback does nothing with the output; setting it is what makes the program write progress
  // lines as on a terminal.
  options.on_terminal_output = [](int, const std::string&) {};
  const ProgramResult build = RunProgram(kBinary, {"--build", "-o", "-", dir_ / evil}, options);
  EXPECT_THAT(build.err, Not(HasSubstr("\x1B]"))) << build.err;
  EXPECT_THAT(build.err, Not(HasSubstr("\nforged")));
  EXPECT_THAT(build.err, HasSubstr("Найдено: 0, папок: 1  " + dir_.path() + "/" + shown + "/"));
  EXPECT_THAT(build.err,
              HasSubstr("Не удалось прочитать папку " + dir_.path() + "/" + shown + "/locked/"));
}

TEST_F(CliHostilePlaces, FoldersThatCouldNotBeReadEndWithStatusThree) {
  SkipUnlessRoot();
  MakeFile(dir_ / "Work/names only/b.txt", 20);
  MakeFile(dir_ / "Work/names only/sub/c.txt", 30);
  // Read permission without search permission: the names in the folder can be listed, but nothing
  // can be learned about the files or opened below it.
  ASSERT_EQ(::chmod((dir_ / "Work/names only").c_str(), 0444), 0);
  const ProgramResult build = Run({"--build", "--set", "SortMode=2", "-o", "-", work_}, kOtherUser);
  EXPECT_EQ(build.status, 3);
  // b.txt and sub appear because their names could be read; c.txt is missing because sub could not
  // be entered.
  EXPECT_EQ(build.out,
            work_ + "/\r\n|---a.txt\r\n`---names only\r\n    |---b.txt\r\n    `---sub\r\n");
  // Once, for the folder, not for each of its entries or subfolders.
  EXPECT_EQ(build.err, "Не удалось прочитать папку " + work_ + "/names only/: Permission denied\n");
}

TEST_F(CliHostilePlaces, EveryLevelIsListedUnderALowLimitOfOpenFiles) {
  // 120 levels of 40-byte names: deeper than PATH_MAX, and more levels than open files.
  constexpr int kDepth = 120;
  // With its slash each level adds 41 bytes, so 120 levels give 4920, above Linux's PATH_MAX of
  // 4096.
  const std::string name(40, 'd');
  int fd = ::open(work_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 1; level <= kDepth; ++level) {
    // Each level is made relative to its parent's descriptor, since the full path would soon be
    // too long for a system call. The parent is closed once the child is open, so the test holds
    // few descriptors.
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
    const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = child;
  }
  ASSERT_EQ(::close(::openat(fd, "bottom.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644)), 0);
  ::close(fd);

  const ProgramResult build =
      RunInShell("ulimit -n 64 && exec \"$0\" \"$@\"",
                 {"--build", "--set", "ResultType=1", "--set", "ShowInfoSize=0,1", "--set",
                  "ShowInfoCTime=0,2", "--set", "ShowInfoMTime=0,3", "--set", "ShowInfoAttr=0,4",
                  "--set", "RelativePaths=1", "-o", "-", work_});
  EXPECT_EQ(build.status, 0) << build.err.substr(0, 500);
  EXPECT_EQ(build.err, "");
  std::string bottom = ".";
  for (int level = 1; level <= kDepth; ++level) bottom += "/" + name;
  EXPECT_THAT(build.out, HasSubstr(bottom + "/bottom.txt\r\n"));
  // One line for each of the 120 folders, plus the start folder, a.txt and bottom.txt: 123.
  EXPECT_EQ(std::count(build.out.begin(), build.out.end(), '\n'), kDepth + 3);
}

TEST_F(CliHostilePlaces, ACurrentFolderDeeperThanPathMaxIsTheStartFolder) {
  // 30 levels of 200-byte names: about 6 KB, past PATH_MAX.
  const std::string name(200, 'd');
  // Collects the full path as text for the comparison only; no system call here could take it.
  std::string deep = work_;
  int fd = ::open(work_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 1; level <= 30; ++level) {
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
    const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = child;
    deep += "/" + name;
  }
  ASSERT_EQ(::close(::openat(fd, "leaf.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644)), 0);
  ::close(fd);
  // Goes down one name at a time, as a single cd could not take the whole path. $1 is Work and $2
  // the name that each level repeats.
  const std::string go_down = "cd \"$1\" && for i in $(seq 30); do cd \"$2\"; done && ";

  // No start folder is given, so the program has to find out the current folder's name despite its
  // length.
  const ProgramResult to_stdout = RunInShell(go_down + "exec \"$0\" --build -o -", {work_, name});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err.substr(0, 300);
  EXPECT_EQ(to_stdout.out, deep + "/\r\n`---leaf.txt\r\n");

  // The default result file, in the start folder and left out of its report.
  const ProgramResult to_file = RunInShell(
      go_down + "\"$0\" --build; status=$?; cat Arborix.txt; exit $status", {work_, name});
  EXPECT_EQ(to_file.status, 0) << to_file.err.substr(0, 300);
  EXPECT_EQ(to_file.out, deep + "/\r\n`---leaf.txt\r\n");
}

TEST_F(CliHostilePlaces, AStandardOutputThatAnotherProcessMadeNonBlockingIsWaitedFor) {
  for (int i = 0; i < 2000; ++i)
    MakeFile(work_ + "/a file with a long name, number " + std::to_string(i));
  const ProgramResult expected = Run({"--build", "-o", "-", work_});
  // More than the 64 KiB that a Linux pipe usually holds, so the writer is sure to find the pipe
  // full while the reader sleeps.
  ASSERT_GT(expected.out.size(), 80000u);
  // The pipe into a reader that is slow to start, made non-blocking before the program writes.
  const ProgramResult build = RunInShell(
      "{ python3 -c 'import fcntl, os; fcntl.fcntl(1, fcntl.F_SETFL, "
      "fcntl.fcntl(1, fcntl.F_GETFL) | os.O_NONBLOCK)' && exec \"$0\" \"$@\"; } | "
      "{ sleep 0.3; cat; }; exit ${PIPESTATUS[0]}",
      {"--build", "-o", "-", work_});
  EXPECT_EQ(build.status, 0) << build.err;
  // Compared as a plain condition, so that a failure prints the size and not both long reports.
  EXPECT_TRUE(build.out == expected.out) << build.out.size() << " bytes";
}

TEST_F(CliHostilePlaces, AStandardOutputThatTakesNothingIsAFailure) {
  const std::vector<std::vector<std::string>> modes = {
      {"--version"}, {"--help"}, {"--list-presets"}};
  // The first output opens but has no room, the second is not open at all; the reason given must
  // be the system's own text for each.
  const struct {
    const char* redirect;
    const char* reason;
  } outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const auto& args : modes) {
    for (const auto& output : outputs) {
      SCOPED_TRACE(args[0] + " " + output.redirect);
      const ProgramResult run =
          RunInShell(std::string("exec \"$0\" \"$@\" ") + output.redirect, args);
      // Short texts may sit in a buffer until the end, so the program must also notice a write
      // that fails only when the buffer is flushed.
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, std::string("kesharborix: ошибка записи в стандартный вывод: ") +
                             output.reason + "\n");
    }
  }
  // The counterpart: an output that takes the text and discards it is no failure.
  EXPECT_EQ(RunInShell("exec \"$0\" \"$@\" >/dev/null", {"--version"}).status, 0);
}

}  // namespace
}  // namespace kesh::test_support
