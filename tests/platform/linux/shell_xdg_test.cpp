/*
 * Checks how the shell from MakeXdgShell opens files and addresses, first against scripted xdg
 * tools and at the end against the real ones. The base fixture points the XDG variables into a
 * temporary folder, and the derived one makes its own folder the whole PATH. A test sets the FAKE_
 * variables, calls OpenFile or OpenUrl, then waits for the opener's process id before it reads the
 * recorded arguments. The opener blocks on a FIFO meanwhile, so TearDown has to write to it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/shell.h"
#include "support/run_program.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

namespace fs = std::filesystem;
using test_support::NulEndedWords;
using test_support::ReadFile;
using test_support::ScopedEnv;
using test_support::WriteFile;
using test_support::WriteProgram;
using ::testing::ElementsAre;

// A desktop of its own: no associations anywhere, no desktop environment for xdg-mime to ask.
class XdgShellTest : public ::testing::Test {
 protected:
  // Declared first because the members below build their paths from it. Members are destroyed in
  // reverse order, so the folder outlasts the variables that point into it.
  test_support::TempDir temp_;
  ScopedEnv data_home_{"XDG_DATA_HOME", temp_ / "data"};
  ScopedEnv config_home_{"XDG_CONFIG_HOME", temp_ / "config"};
  ScopedEnv data_dirs_{"XDG_DATA_DIRS", temp_ / "share"};
  ScopedEnv config_dirs_{"XDG_CONFIG_DIRS", temp_ / "etc-xdg"};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
  ScopedEnv session_{"DESKTOP_SESSION", std::nullopt};
  ScopedEnv kde_{"KDE_FULL_SESSION", std::nullopt};
  ScopedEnv gnome_{"GNOME_DESKTOP_SESSION_ID", std::nullopt};
  // Made after the variables above are set, so the shell sees the private desktop whether it reads
  // them when made or when called.
  std::unique_ptr<DesktopShell> shell_ = MakeXdgShell();
};

TEST_F(XdgShellTest, AFileThatIsNotThereIsNotFound) {
  // An empty path, a missing file in an existing folder, and a file whose folder is missing too
  // all give the same outcome.
  for (const std::string& path : {std::string(), temp_ / "missing.txt", temp_ / "none/x.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(shell_->OpenFile(path), OpenOutcome::kNotFound);
  }
}

TEST_F(XdgShellTest, AFileOfATypeWithoutApplicationHasNoApplication) {
  const std::string file = temp_ / "data.kesh-unknown";
  // The length is passed explicitly: four bytes and the seven of " binary" make 11. The bytes are
  // not valid UTF-8, so the content does not pass for text.
  WriteFile(file, std::string("\x01\x02\xff\xfe binary", 11));
  EXPECT_EQ(shell_->OpenFile(file), OpenOutcome::kNoApplication);
}

// xdg-mime and xdg-open stand-ins, the only programs on PATH. The opener records its arguments,
// then its process id, and stays until the test releases it.
class FakeToolsTest : public XdgShellTest {
 protected:
  void SetUp() override {
    fs::create_directories(bin_);
    ::mkfifo(release_.c_str(), 0600);
    // The answer depends on the second and third arguments. A file type is given only for an
    // absolute path, and a default application only for exactly "text/plain", so a relative path
    // or a type with its parameters left on gets an empty answer. The exit status is FAKE_STATUS,
    // or 0 when that is unset, whatever was printed.
    WriteProgram(bin_ + "/xdg-mime",
                 "#!/bin/sh\n"
                 "case \"$2:$3\" in\n"
                 "  filetype:/*) printf '%s' \"$FAKE_FILETYPE\" ;;\n"
                 "  default:text/plain) printf '%s' \"$FAKE_DEFAULT\" ;;\n"
                 "esac\n"
                 "exit \"${FAKE_STATUS:-0}\"\n");
    // Each argument ends in a NUL, so blanks and line breaks inside one survive. The process id is
    // written after the record is complete, which lets a reader of the id rely on the record.
    // Opening the FIFO for reading then blocks until a writer comes.
    WriteProgram(bin_ + "/xdg-open", "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record_ +
                                         "'\nprintf '%s\\n' $$ > '" + pid_file_ +
                                         "'\nread line < '" + release_ + "'\n");
  }

  // May run more than once in a test: a loop over several openers calls it after each case, and
  // the framework calls it again at the end.
  void TearDown() override {
    // Lets a waiting opener go; without one the open fails at once.
    const int fd = ::open(release_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(fd, "\n", 1);
      ::close(fd);
    }
  }

  // The opener's process id once it has recorded its arguments.
  pid_t WaitForOpener() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      // The shell creates the file before printf fills it, so existing is not enough: only the
      // closing line break shows that the number is whole.
      const std::string text = fs::exists(pid_file_) ? ReadFile(pid_file_) : "";
      if (!text.empty() && text.back() == '\n') return std::stoi(text);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No opener reported in time; callers check for a value above 0.
    return -1;
  }

  // The base class is built first, so temp_ is ready here, and bin_ must stand before path_, which
  // uses it. The shell is already made when PATH changes, so these tests rely on it searching PATH
  // at the time of the call.
  const std::string bin_ = temp_ / "bin";
  const std::string record_ = temp_ / "record";
  const std::string pid_file_ = temp_ / "opener-pid";
  const std::string release_ = temp_ / "release";
  ScopedEnv path_{"PATH", bin_};
};

TEST_F(FakeToolsTest, AnAssociatedFileIsOpenedDetachedByItsAbsolutePath) {
  const ScopedEnv filetype("FAKE_FILETYPE", "text/plain; charset=utf-8\n");
  const ScopedEnv application("FAKE_DEFAULT", "viewer.desktop\n");
  // A leading dash would read as an option if the name were passed on as given; the absolute path
  // starts with a slash instead.
  WriteFile(temp_ / "-dash name.txt", "text");
  const fs::path previous = fs::current_path();
  fs::current_path(temp_.path());
  const OpenOutcome outcome = shell_->OpenFile("-dash name.txt");
  // The working directory belongs to the whole process, so it is restored before an assertion can
  // leave the test.
  fs::current_path(previous);

  // The opener is still waiting to be released: it was not waited for.
  ASSERT_EQ(outcome, OpenOutcome::kOpened);
  const pid_t opener = WaitForOpener();
  ASSERT_GT(opener, 0);
  EXPECT_THAT(NulEndedWords(ReadFile(record_)), ElementsAre(temp_ / "-dash name.txt"));
  // A session other than the test's own shows that the opener is detached.
  EXPECT_NE(::getsid(opener), ::getsid(0));
  // Not a child of ours, and no child left behind.
  int status = 0;
  // With WNOHANG a running child would give 0 and an ended one its process id. Only -1 with ECHILD
  // shows that there is no child at all.
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(FakeToolsTest, WithoutAnAnswerOrAnOpenerThereIsNoApplication) {
  struct Case {
    const char* name;
    const char* filetype;
    const char* application;
    const char* status;
    bool with_opener;
  };
  const Case cases[] = {
      {"no default application", "text/plain\n", "", "0", true},
      {"no type", "", "viewer.desktop\n", "0", true},
      {"the query fails", "text/plain\n", "viewer.desktop\n", "1", true},
      {"no opener to start", "text/plain\n", "viewer.desktop\n", "0", false},
  };
  WriteFile(temp_ / "a.txt", "text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv filetype("FAKE_FILETYPE", c.filetype);
    const ScopedEnv application("FAKE_DEFAULT", c.application);
    const ScopedEnv status("FAKE_STATUS", c.status);
    // The opener is not put back, so the case without it has to stay last in the table.
    if (!c.with_opener) fs::remove(bin_ + "/xdg-open");
    EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"), OpenOutcome::kNoApplication);
    EXPECT_FALSE(fs::exists(record_));
  }
}

TEST_F(FakeToolsTest, AnAddressGoesToTheOpenerAsItIs) {
  // The blank, "&" and "$HOME" would be split or expanded if the address passed through a shell
  // command line.
  EXPECT_TRUE(shell_->OpenUrl("https://example.org/a b?c=1&d=$HOME"));
  ASSERT_GT(WaitForOpener(), 0);
  EXPECT_THAT(NulEndedWords(ReadFile(record_)), ElementsAre("https://example.org/a b?c=1&d=$HOME"));
}

// The application's desktop entry is checked before anything starts: its program on PATH, and a
// terminal for a terminal application.
TEST_F(FakeToolsTest, AnApplicationThatCannotRunHereHasNoApplication) {
  const ScopedEnv filetype("FAKE_FILETYPE", "text/plain\n");
  WriteProgram(bin_ + "/viewer-app", "#!/bin/sh\n");
  WriteFile(temp_ / "a.txt", "text");
  struct Case {
    const char* name;
    const char* id;    // the entry's id, as xdg-mime answers it
    const char* file;  // below the applications folder
    const char* entry;
    bool terminal_installed;
    OpenOutcome outcome;
  };
  // An entry that is not found counts as opened, so kNoApplication for "kde4-viewer.desktop" also
  // proves that the id was matched to kde4/viewer.desktop. The quoted Exec has to be read as one
  // program name with blanks.
  const Case cases[] = {
      {"runs", "viewer.desktop", "viewer.desktop", "Exec=viewer-app %f\n", false,
       OpenOutcome::kOpened},
      {"its program is missing", "viewer.desktop", "viewer.desktop", "Exec=\"no such viewer\" %f\n",
       false, OpenOutcome::kNoApplication},
      {"its program is missing, in a subfolder", "kde4-viewer.desktop", "kde4/viewer.desktop",
       "Exec=/opt/none/viewer %f\n", false, OpenOutcome::kNoApplication},
      {"its TryExec is missing", "viewer.desktop", "viewer.desktop",
       "TryExec=no-viewer\nExec=viewer-app %f\n", false, OpenOutcome::kNoApplication},
      {"in a terminal, none installed", "viewer.desktop", "viewer.desktop",
       "Exec=viewer-app %f\nTerminal=true\n", false, OpenOutcome::kNoApplication},
      {"in a terminal, one installed", "viewer.desktop", "viewer.desktop",
       "Exec=viewer-app %f\nTerminal=true\n", true, OpenOutcome::kOpened},
      {"an entry that is not found is left to the opener", "elsewhere.desktop", "other.desktop",
       "Exec=none\n", false, OpenOutcome::kOpened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(temp_ / "data/applications");
    // A record left from the case before would look like a started opener, and an old process id
    // would end the wait too early.
    fs::remove(record_);
    fs::remove(pid_file_);
    const fs::path entry = fs::path(temp_ / "data/applications") / c.file;
    fs::create_directories(entry.parent_path());
    // The trailing group names a program that exists. If its Exec were taken for the entry's own,
    // the cases with a missing program would come out as opened.
    WriteFile(entry, std::string("[Desktop Entry]\nType=Application\n") + c.entry +
                         "[Desktop Action Other]\nExec=viewer-app\n");
    if (c.terminal_installed) {
      WriteProgram(bin_ + "/x-terminal-emulator", "#!/bin/sh\n");
    } else {
      fs::remove(bin_ + "/x-terminal-emulator");
    }
    const ScopedEnv application("FAKE_DEFAULT", std::string(c.id) + "\n");
    EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"), c.outcome);
    if (c.outcome == OpenOutcome::kOpened) {
      EXPECT_GT(WaitForOpener(), 0);
    } else {
      EXPECT_FALSE(fs::exists(record_));  // nothing was started
    }
    TearDown();  // lets the opener go
  }
}

// An opener that ends with a failure at once (no terminal, no browser found) started nothing.
TEST_F(FakeToolsTest, AnOpenerThatFailsAtOnceOpenedNothing) {
  const ScopedEnv filetype("FAKE_FILETYPE", "text/plain\n");
  const ScopedEnv application("FAKE_DEFAULT", "viewer.desktop\n");
  WriteFile(temp_ / "a.txt", "text");
  WriteProgram(bin_ + "/xdg-open", "#!/bin/sh\nexit 4\n");
  EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"), OpenOutcome::kNoApplication);
  EXPECT_FALSE(shell_->OpenUrl("https://example.org/"));
  // Ending at once is no failure in itself; the exit status decides.
  WriteProgram(bin_ + "/xdg-open", "#!/bin/sh\nexit 0\n");
  EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"), OpenOutcome::kOpened);
  EXPECT_TRUE(shell_->OpenUrl("https://example.org/"));
}

// The real xdg-utils, on a desktop of no known kind: an application that fails at once is
// reported, one that succeeds is not; without a display nothing opens at all.
TEST_F(XdgShellTest, TheRealOpenerReportsAnApplicationThatFailsAtOnce) {
  // Only has to be set: the programs "true" and "false" never connect to a display.
  const ScopedEnv display("DISPLAY", ":kesh-test");
  const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  fs::create_directories(temp_ / "data/applications");
  fs::create_directories(temp_ / "config");
  WriteFile(temp_ / "a.txt", "text");
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    // The application ends at once with status 0 or 1, which the real opener has to pass back for
    // the two outcomes to differ.
    WriteFile(temp_ / "data/applications/kesh-viewer.desktop",
              std::string("[Desktop Entry]\nType=Application\nName=V\nMimeType=text/plain;\n"
                          "Exec=") +
                  (succeeds ? "true" : "false") + " %f\n");
    WriteFile(temp_ / "config/mimeapps.list",
              "[Default Applications]\ntext/plain=kesh-viewer.desktop\n");
    EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"),
              succeeds ? OpenOutcome::kOpened : OpenOutcome::kNoApplication);
  }
  // Hides the value set above. The scopes end in reverse order, so the variable's first state
  // comes back last.
  const ScopedEnv no_display("DISPLAY", std::nullopt);
  EXPECT_EQ(shell_->OpenFile(temp_ / "a.txt"), OpenOutcome::kNoApplication);
}

}  // namespace
}  // namespace kesh
