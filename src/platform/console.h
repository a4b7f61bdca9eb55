// The program's side of the terminal (Windows: the console): its arguments, Ctrl+C, and the
// progress line on standard error.
//
// On Windows the arguments are read as UTF-16 (GetCommandLineW), so a name that the ANSI code
// page lacks arrives whole; standard output is binary, so a report written there keeps its bytes
// (CR LF stays CR LF); and the console shows UTF-8.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace kesh {

// The program's arguments in UTF-8, the program's name first (Linux: argv as it is).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Sets up the standard streams for the program's texts and reports (Windows: standard output
// binary, the console's output code page UTF-8 until the program ends; Linux: nothing to do).
void PrepareConsole();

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
