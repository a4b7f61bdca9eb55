// Wildcard masks for file names: "*" any run (also none), "?" one character, "[...]" one character
// of a set with "a-z" ranges and "!" negation right after "["; every other character stands for
// itself, Latin a-z compared without regard to case, all others exactly. The whole mask must match
// the whole name; an empty mask matches nothing. Characters are UTF-8 code points (an invalid byte
// counts as one character).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kesh {

// An invalid mask; what() names the mask and the position (1-based) of the fault, as
// "'[a' is an invalid mask at (3)".
class MaskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WildcardMask {
 public:
  // Throws MaskError for an unclosed or empty set, a range without a first character, or more
  // than 30 "*" runs.
  explicit WildcardMask(std::string_view mask);
  bool Matches(std::string_view name) const;

 private:
  struct Piece;
  std::vector<Piece> pieces_;
};

}  // namespace kesh
