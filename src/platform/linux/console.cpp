/*
 * Turns stop signals into a flag that running work can poll, next to small helpers for arguments,
 * output and the terminal. StopOnInterrupt publishes the flag before it installs the handlers;
 * OnInterrupt then records the signal and sets the flag, and StopSignal tells which one came. The
 * flag stays the caller's and must outlive the installed handlers.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace kesh {
namespace {

std::atomic<std::atomic<bool>*> g_stop{nullptr};
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Holds SIGINT until a signal arrives, so StopSignal has an answer even then.
std::atomic<int> g_signal{SIGINT};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnInterrupt(int signal) {
  // The signal is stored before the flag, so whoever sees the flag set also reads the signal that
  // set it.
  g_signal.store(signal);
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
  g_stop.store(&stop);
  g_signal.store(SIGINT);
  // Each handler is reset when it runs, so a second signal of a kind ends the program at once.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

void RestoreInterrupt() {
  for (const int signal : kStopSignals) std::signal(signal, SIG_DFL);
}

int StopSignal() { return g_signal.load(); }

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

size_t TerminalColumns(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace kesh
