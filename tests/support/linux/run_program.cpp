/*
 * Starts a program in a child process, gathers its output until each source is at its end, and
 * only then waits for its exit status, since a program blocked on a full pipe would never exit.
 * The output comes through two pipes or, with the terminal options, through a pseudoterminal. The
 * parent closes its own write ends before reading, because a pipe reports its end only when no
 * writer is left.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kesh::test_support {

namespace {

// Runs in the child and never returns. It leaves by _exit, so the test's exit handlers and
// buffered output are not run a second time there. The status tells what failed: 126 the working
// folder, 125 the change of user, 127 the start of the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args,
                       const ProgramOptions& options) {
  for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
  if (!options.working_dir.empty() && ::chdir(options.working_dir.c_str()) != 0) ::_exit(126);
  if (options.uid >= 0 && ::getuid() == 0) {
    // The group goes first: once the user is changed, the process has no right to change its
    // group.
    if (::setgid(options.uid) != 0 || ::setuid(options.uid) != 0) ::_exit(125);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

int WaitStatus(pid_t pid) {
  int status = 0;
  // A signal may interrupt the wait, which is then repeated.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  // A program killed by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads the given descriptors until all are at their end.
void Drain(std::vector<std::pair<int, std::function<void(const std::string&)>>> sources) {
  std::vector<pollfd> fds;
  for (const auto& source : sources) fds.push_back({source.first, POLLIN, 0});
  size_t open = fds.size();
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // An error counts as the end as well: on Linux, reading a terminal whose other side is
      // closed fails with EIO instead of returning 0.
      if (n <= 0) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the source drops out while the indexes of fds and
        // sources still match.
        fds[i].fd = -1;
        --open;
        continue;
      }
      sources[i].second(std::string(buffer, n));
    }
  }
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options) {
  ProgramResult result;
  int out_pipe[2];
  // O_CLOEXEC closes these descriptors when the program starts. The copies dup2 makes do not carry
  // the flag and stay open.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (options.on_terminal_output || options.output_on_terminal) {
    int terminal = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    const pid_t pid =
        ::forkpty(&terminal, nullptr, options.output_on_terminal ? &raw : nullptr, nullptr);
    if (pid == 0) {
      if (!options.output_on_terminal) ::dup2(out_pipe[1], STDOUT_FILENO);
      Exec(program, args, options);
    }
    ::close(out_pipe[1]);
    // On a terminal for both streams, errors land in out too, and the unused pipe soon reaches its
    // end.
    std::string& shown = options.output_on_terminal ? result.out : result.err;
    Drain({{out_pipe[0], [&](const std::string& chunk) { result.out += chunk; }},
           {terminal, [&](const std::string& chunk) {
              shown += chunk;
              if (options.on_terminal_output) options.on_terminal_output(pid, chunk);
            }}});
    result.status = WaitStatus(pid);
    return result;
  }
  int err_pipe[2];
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    // A program that reads its input meets the end at once and does not wait for the test's own
    // input.
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    Exec(program, args, options);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  Drain({{out_pipe[0], [&](const std::string& chunk) { result.out += chunk; }},
         {err_pipe[0], [&](const std::string& chunk) { result.err += chunk; }}});
  result.status = WaitStatus(pid);
  return result;
}

}  // namespace kesh::test_support
