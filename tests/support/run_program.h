// Runs a program as a user would: argument list, environment, its standard output and error
// captured, its exit status returned.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kesh::test_support {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;  // standard output
  std::string err;  // standard error
};

struct ProgramOptions {
  std::vector<std::pair<std::string, std::string>> env;  // set over the test's own environment
  std::string working_dir;                               // empty: the test's own
  int uid = -1;  // when set (and the test runs as root), the program runs as this user
  // With a terminal as standard error: called with the process id and each chunk the program
  // writes there (standard error and output then share the terminal).
  std::function<void(int pid, const std::string& chunk)> on_terminal_output;
  // With a terminal as standard output too, which passes the bytes through unchanged (no output
  // processing): what the program writes there goes to out.
  bool output_on_terminal = false;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options = {});

// The words of a stand-in program's record, each ended by a NUL (as printf '%s\0' "$@" writes).
std::vector<std::string> NulEndedWords(const std::string& bytes);

}  // namespace kesh::test_support
