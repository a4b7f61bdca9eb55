#include "platform/linux/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/unique_fd.h"

extern char** environ;

namespace kesh {
namespace {

// The argument vector as execve wants it; points into argv, which must outlive it.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

// Searched here rather than by execvp, because a forked child of a threaded process may call
// nothing that allocates.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const auto runnable = [](const std::string& file) {
    struct stat status;
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string::npos) {
    if (runnable(name)) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string_view folder = folders.substr(start, end - start);
    const std::string candidate =
        (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
    if (runnable(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

namespace {

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Spawn settings for a child that starts from a clean slate: no blocked signals, default
// handlers, and a process group of its own so that a timeout can kill all it started.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setpgroup(&attributes_, 0);
    ::posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The child's standard streams: input and error output on /dev/null, output into a pipe.
class OutputToPipe {
 public:
  explicit OutputToPipe(int pipe_write_end) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, pipe_write_end, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ~OutputToPipe() { ::posix_spawn_file_actions_destroy(&actions_); }
  OutputToPipe(const OutputToPipe&) = delete;
  OutputToPipe& operator=(const OutputToPipe&) = delete;

  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Reads the pipe to its end; false when the deadline came first.
bool ReadUntilEnd(int fd, std::chrono::steady_clock::time_point deadline, std::string& text) {
  char buffer[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno != EINTR) return false;
    if (polled <= 0) continue;
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return true;
    }
    text.append(buffer, static_cast<size_t>(count));
  }
}

// The opener's side of a detached start, in the forked grandchild: only async-signal-safe calls.
[[noreturn]] void ExecDetached(const char* program, char* const* argv, int null_input,
                               int report_fd) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    ::sigaction(signal_number, &default_action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (null_input >= 0) ::dup2(null_input, STDIN_FILENO);
  ::execve(program, argv, environ);
  const int error = errno;
  [[maybe_unused]] const ssize_t reported = ::write(report_fd, &error, sizeof error);
  ::_exit(127);
}

// The go-between's exit status, in the forked go-between: 1 when the opener ends with a failure
// within watch_ms, else 0 (the opener then goes on without it). Only async-signal-safe calls.
int FailedWithin(pid_t opener, long watch_ms) {
  constexpr long kStepMs = 10;
  const timespec step{0, kStepMs * 1000 * 1000};
  for (long waited = 0; waited < watch_ms; waited += kStepMs) {
    int status = 0;
    const pid_t ended = ::waitpid(opener, &status, WNOHANG);
    if (ended == opener) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    if (ended < 0 && errno != EINTR) return 0;
    ::nanosleep(&step, nullptr);
  }
  return 0;
}

}  // namespace

std::optional<std::string> CaptureOutput(const std::vector<std::string>& argv,
                                         std::chrono::milliseconds timeout) {
  if (argv.empty()) return std::nullopt;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd read_end(ends[0]);
  UniqueFd write_end(ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<char*> pointers = ArgumentPointers(argv);
  pid_t pid = 0;
  {
    const OutputToPipe streams(write_end.get());
    const SpawnAttributes attributes;
    if (::posix_spawnp(&pid, pointers[0], streams.get(), attributes.get(), pointers.data(),
                       environ) != 0)
      return std::nullopt;
  }
  write_end.Reset(-1);
  std::string output;
  const bool ended = ReadUntilEnd(read_end.get(), deadline, output);
  if (!ended) ::kill(-pid, SIGKILL);
  const int status = WaitForExit(pid);
  if (!ended || status != 0) return std::nullopt;
  return output;
}

bool StartDetached(const std::vector<std::string>& argv, std::chrono::milliseconds watch) {
  if (argv.empty()) return false;
  const std::optional<std::string> program = FindProgram(argv[0]);
  if (!program) return false;
  std::vector<char*> pointers = ArgumentPointers(argv);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  UniqueFd report_read(ends[0]);
  UniqueFd report_write(ends[1]);
  const UniqueFd null_input(::open("/dev/null", O_RDONLY | O_CLOEXEC));

  const pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    // The go-between: a session of its own, the opener as its child, then gone once the opener
    // has been watched, so that the opener is adopted by init.
    ::setsid();
    const pid_t opener = ::fork();
    if (opener == 0)
      ExecDetached(program->c_str(), pointers.data(), null_input.get(), report_write.get());
    ::_exit(opener < 0 ? 1 : FailedWithin(opener, static_cast<long>(watch.count())));
  }
  report_write.Reset(-1);
  const int middle_status = WaitForExit(middle);
  // The report pipe reaches its end when the opener's exec closes it; an errno arrives when the
  // exec failed.
  int exec_error = 0;
  ssize_t count = 0;
  do {
    count = ::read(report_read.get(), &exec_error, sizeof exec_error);
  } while (count < 0 && errno == EINTR);
  return middle_status == 0 && count == 0;
}

}  // namespace kesh
