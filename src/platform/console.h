// The program's side of the terminal (Windows: the console): its arguments, its own texts, Ctrl+C,
// and the progress line on standard error.
//
// On Windows the arguments are read as UTF-16 (GetCommandLineW), so a name that the ANSI code
// page lacks arrives whole; standard output is binary, so a report written there keeps its bytes
// (CR LF stays CR LF); and the program's own texts reach a console as UTF-16 (WriteConsoleW), which
// every console shows whatever its code page, while a pipe or a file gets their UTF-8 bytes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

// The program's arguments in UTF-8, the program's name first (Linux: argv as it is).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Sets up the standard streams for the program's texts and reports (Windows: standard output
// binary, the console's output code page UTF-8 until the program ends; Linux: nothing to do).
void PrepareConsole();

// Writes the program's own text (UTF-8: a message, the help, the progress line) to stream, standard
// output or standard error. False when the write failed, with errno set.
bool WriteText(std::FILE* stream, std::string_view text);

// WriteText of the text that printf would make of format and its arguments.
[[gnu::format(printf, 2, 3)]] void PrintText(std::FILE* stream, const char* format, ...);

// From now on the first Ctrl+C (Windows: or Ctrl+Break; Linux: or SIGTERM or SIGHUP, a logout or
// a kill asking the program to end) sets stop, which must outlive the catching; a second one ends
// the program as usual.
void StopOnInterrupt(std::atomic<bool>& stop);
// Gives those their usual effect.
void RestoreInterrupt();
// The number of the signal that set stop (Windows: SIGINT for either key); SIGINT when none did.
int StopSignal();

// Whether the descriptor is a terminal (Windows: a console, which takes the progress line's control
// sequences from Windows 10 on, PrepareConsole asking for them).
bool IsTerminal(int fd);

// The width of that terminal in columns; 80 when it cannot be told.
size_t TerminalColumns(int fd);

}  // namespace kesh
