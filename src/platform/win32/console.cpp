/*
 * Connects the program to the Windows console, with arguments and text held as UTF-8. Output goes
 * through WriteConsoleW on a real console and through plain fwrite when redirected. Ctrl+C and
 * Ctrl+Break reach a caller-owned stop flag through atomics, since Windows runs the control
 * handler on a thread of its own.
 */
#include "platform/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

std::atomic<std::atomic<bool>*> g_stop{nullptr};
std::atomic<bool> g_interrupted{false};
UINT g_output_code_page = 0;  // the console's own, given back at exit; 0 without a console

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // The second one goes on to the default handler, which ends the program.
  if (g_interrupted.exchange(true)) return FALSE;
  if (std::atomic<bool>* stop = g_stop.load()) stop->store(true);
  // TRUE ends the handling here, so after the first press the program runs on and can stop by
  // itself.
  return TRUE;
}

void RestoreOutputCodePage() { ::SetConsoleOutputCP(g_output_code_page); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

// argv holds the arguments in the ANSI code page, so the Unicode command line is split anew; argv
// serves only when that fails.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(win32::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void PrepareConsole() {
  ::_setmode(_fileno(stdout), _O_BINARY);
  g_output_code_page = ::GetConsoleOutputCP();
  if (g_output_code_page != 0 && g_output_code_page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit(RestoreOutputCodePage);
  // The progress line is drawn with control sequences, which a console takes only when asked.
  DWORD mode = 0;
  const HANDLE error_output = HandleOf(_fileno(stderr));
  if (::GetConsoleMode(error_output, &mode))
    ::SetConsoleMode(error_output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

bool WriteText(std::FILE* stream, std::string_view text) {
  const HANDLE handle = HandleOf(_fileno(stream));
  DWORD mode = 0;
  if (!::GetConsoleMode(handle, &mode))
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // WriteConsoleW bypasses the stream's buffer, so text already buffered must go out first to keep
  // the order.
  std::fflush(stream);
  const std::wstring wide = win32::WideFromUtf8(text);
  for (size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    // 40000 units go out as 16384, 16384 and 7232, provided each call writes its whole chunk.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 16 * 1024));
    if (!::WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0) {
      win32::FailWithLastError();
      return false;
    }
    done += written;
  }
  return true;
}

// The handler keeps a pointer to stop, so stop must outlive the handler's use of it. The pointer
// is set before the handler is installed, so that the first event already finds it.
void StopOnInterrupt(std::atomic<bool>& stop) {
  g_stop.store(&stop);
  g_interrupted.store(false);
  ::SetConsoleCtrlHandler(OnControl, TRUE);
}

void RestoreInterrupt() { ::SetConsoleCtrlHandler(OnControl, FALSE); }

int StopSignal() { return SIGINT; }

bool IsTerminal(int fd) {
  DWORD mode = 0;
  return ::GetConsoleMode(HandleOf(fd), &mode) != FALSE;
}

size_t TerminalColumns(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(HandleOf(fd), &info)) return 80;
  // Right is inclusive: a window over columns 0 to 119 gives 120.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<size_t>(columns) : 80;
}

}  // namespace kesh
