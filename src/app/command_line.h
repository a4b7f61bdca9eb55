// The command line of the program: a headless build, or (later) the window.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kesh {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool build = false;
  bool list_presets = false;
  std::optional<std::string> preset;                      // --preset NAME
  std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
  std::optional<std::string> output;                      // -o FILE ("-" standard output)
  std::vector<std::string> arguments;                     // START_DIR, DEPTH
};

// Parses argv; a usage error gives its message in error.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

}  // namespace kesh
