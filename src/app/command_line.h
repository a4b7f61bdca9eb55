// The command line of the program: a headless build, or the window.
//
// The short options of the common cases (--tree, -L 2, -I MASKS, ...) are spellings of --set
// values: the parser turns each into its NAME=VALUE pair in its place among the --set pairs, so
// they apply in the order given and a later one wins, whichever way it was written.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesh {

struct ShortOption {
  std::string_view option;      // as typed: "--tree", "-L"
  std::string_view name;        // the value it sets
  std::string_view value{};     // the value set; empty: the option's argument
  std::string_view argument{};  // the argument's name in --help; empty when it takes none
  std::string_view help;        // what it does, for --help
  // A second value it sets, when it needs one.
  std::string_view also_name{};
  std::string_view also_value{};
};

std::span<const ShortOption> ShortOptions();

struct CommandLine {
  bool help = false;
  bool version = false;
  bool build = false;
  bool list_presets = false;
  std::optional<std::string> preset;  // --preset NAME
  // --set NAME=VALUE and the short options, in order.
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<std::string> output;   // -o FILE ("-" standard output)
  std::vector<std::string> arguments;  // START_DIR, DEPTH
};

// Parses argv; a usage error gives its message in error.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

}  // namespace kesh
