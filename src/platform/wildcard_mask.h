// Wildcard masks for file names: "*" any run (also none), "?" one character, "[...]" one character
// of a set with "a-z" ranges and "!" negation right after "["; every other character stands for
// itself, Latin a-z compared without regard to case, all others exactly. The whole mask must match
// the whole name; an empty mask matches nothing. Characters are UTF-8 code points (an invalid byte
// counts as one character).
#pragma once

#include <cstdint>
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
  // One step of the compiled mask: a "*" run, or a test of exactly one character.
  struct Piece {
    enum class Kind : uint8_t { kStar, kLiteral, kAnyChar, kSet, kNegatedSet };
    Kind kind;
    char32_t literal;      // kLiteral: the character, Latin a-z as capitals
    uint32_t first_range;  // sets: the set's ranges in ranges_
    uint32_t range_count;
  };
  // Inclusive code-point range of a set; a single character is a range of one.
  struct Range {
    char32_t first;
    char32_t last;
  };

  bool SetContains(const Piece& piece, char32_t code) const;
  bool PieceMatches(const Piece& piece, char32_t code) const;

  std::vector<Piece> pieces_;  // empty only for the empty mask
  std::vector<Range> ranges_;
};

}  // namespace kesh
