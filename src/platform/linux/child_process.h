// Starting other programs with an argument list, never through a shell; the program named first
// is found through PATH.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kesh {

// Runs the program, its input and error output on /dev/null, and returns what it wrote to its
// standard output. Nothing when it cannot be started, exits with a status other than 0, or has
// not ended within the timeout (it is then killed together with the processes it started).
std::optional<std::string> CaptureOutput(const std::vector<std::string>& argv,
                                         std::chrono::milliseconds timeout);

// Starts the program detached from this process: in a session of its own and adopted by init, so
// that it leaves no zombie. False when it cannot be started, or when it ends with a failure (an
// exit status other than 0, or a signal) within watch: a launcher that fails at once. It is
// watched for that long at most, and never waited for beyond.
bool StartDetached(const std::vector<std::string>& argv,
                   std::chrono::milliseconds watch = std::chrono::milliseconds(0));

// The program file that PATH names for name (name itself when it holds a "/"), if there is one.
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace kesh
