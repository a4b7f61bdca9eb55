/*
 * Writes text, measures the terminal and turns the first Ctrl+C into a stop flag that the running
 * work can poll. StopOnInterrupt publishes the flag's address in g_stop for OnInterrupt to use,
 * and RestoreInterrupt brings back the default action.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace kesh {
namespace {

std::atomic<std::atomic<bool>*> g_stop{nullptr};
// A signal handler may only use lock-free atomics: a lock could be held by the very thread it
// interrupted.
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int) {
  if (std::atomic<bool>* stop = g_stop.load()) stop->store(true);
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsole() {}

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

void StopOnInterrupt(std::atomic<bool>& stop) {
  // Set before the handler is installed, so an early signal finds the flag. The flag must outlive
  // the handler, which keeps only its address.
  g_stop.store(&stop);
  // The handler is reset when it runs, so a second Ctrl+C ends the program at once.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

void RestoreInterrupt() { std::signal(SIGINT, SIG_DFL); }

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

size_t TerminalColumns(int fd) {
  winsize size{};
  // Output that is not a terminal, or a terminal reporting zero columns, gets the width 80.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace kesh
