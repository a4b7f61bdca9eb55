/*
 * Compiles a mask once into a list of pieces, then matches names against that list without
 * recursion. The constructor folds the letters a to z of literals and set members to upper case,
 * and Matches folds the name's characters the same way, so only ASCII case is ignored. The members
 * of all sets share the ranges_ vector. A malformed mask makes the constructor throw; matching
 * changes nothing in the object.
 */
#include "platform/wildcard_mask.h"

#include "platform/utf8.h"

namespace kesh {
namespace {

constexpr int kMaxStarRuns = 30;

char32_t FoldLatin(char32_t code) { return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code; }

[[noreturn]] void ThrowInvalid(std::string_view mask, std::size_t position) {
  throw MaskError("'" + std::string(mask) + "' is an invalid mask at (" + std::to_string(position) +
                  ")");
}

std::vector<char32_t> DecodeAll(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char character = DecodeUtf8(text, pos);
    codes.push_back(character.code);
    pos += character.length;
  }
  return codes;
}

}  // namespace

WildcardMask::WildcardMask(std::string_view mask) {
  const std::vector<char32_t> codes = DecodeAll(mask);
  const std::size_t count = codes.size();
  int star_runs = 0;
  // Positions reported in errors count characters from 1.
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t code = codes[i];
    if (code == '*') {
      // Adjacent stars collapse into one piece, so "a**b" counts as a single run.
      if (!pieces_.empty() && pieces_.back().kind == Piece::Kind::kStar) continue;
      if (++star_runs > kMaxStarRuns) ThrowInvalid(mask, i + 1);
      pieces_.push_back({Piece::Kind::kStar, 0, 0, 0});
    } else if (code == '?') {
      pieces_.push_back({Piece::Kind::kAnyChar, 0, 0, 0});
    } else if (code == '[') {
      std::size_t j = i + 1;
      const bool negated = j < count && codes[j] == '!';
      if (negated) ++j;
      // An index rather than a pointer, since ranges_ may reallocate as later sets are added.
      const auto first_range = static_cast<uint32_t>(ranges_.size());
      // Whether the last item of the set is a single character that a "-" may extend to a range.
      bool can_extend = false;
      for (;; ++j) {
        // An unclosed set is reported one past the mask's end: position 4 for "[ab".
        if (j >= count) ThrowInvalid(mask, count + 1);
        const char32_t member = codes[j];
        if (member == ']') break;
        // A "-" just before the "]" is an ordinary member, as in "[a-]". Elsewhere it needs a
        // single character before it, so "[-a]" fails at 2 and "[a-c-e]" at 5.
        if (member == '-' && j + 1 < count && codes[j + 1] != ']') {
          if (!can_extend) ThrowInvalid(mask, j + 1);
          ++j;
          ranges_.back().last = FoldLatin(codes[j]);
          can_extend = false;
        } else {
          ranges_.push_back({FoldLatin(member), FoldLatin(member)});
          can_extend = true;
        }
      }
      const auto range_count = static_cast<uint32_t>(ranges_.size() - first_range);
      if (range_count == 0) ThrowInvalid(mask, j + 1);
      pieces_.push_back(
          {negated ? Piece::Kind::kNegatedSet : Piece::Kind::kSet, 0, first_range, range_count});
      // Leaves i on the "]", which the loop's own increment then passes.
      i = j;
    } else {
      pieces_.push_back({Piece::Kind::kLiteral, FoldLatin(code), 0, 0});
    }
  }
}

bool WildcardMask::SetContains(const Piece& piece, char32_t code) const {
  const Range* range = ranges_.data() + piece.first_range;
  const Range* end = range + piece.range_count;
  for (; range != end; ++range) {
    if (code >= range->first && code <= range->last) return true;
  }
  return false;
}

bool WildcardMask::PieceMatches(const Piece& piece, char32_t code) const {
  switch (piece.kind) {
    case Piece::Kind::kLiteral:
      return piece.literal == code;
    case Piece::Kind::kAnyChar:
      return true;
    case Piece::Kind::kSet:
      return SetContains(piece, code);
    case Piece::Kind::kNegatedSet:
      return !SetContains(piece, code);
    case Piece::Kind::kStar:
      break;
  }
  return false;
}

// Every piece but a star takes exactly one character, so on a mismatch it is enough to let the
// most recent star take one more character and retry from there; earlier stars never need to.
bool WildcardMask::Matches(std::string_view name) const {
  // An empty mask matches no name, not even an empty one.
  if (pieces_.empty()) return false;
  const std::size_t piece_count = pieces_.size();
  std::size_t piece = 0;
  std::size_t pos = 0;
  std::size_t star_piece = piece_count;  // none yet
  std::size_t star_pos = 0;
  while (pos < name.size()) {
    if (piece < piece_count && pieces_[piece].kind == Piece::Kind::kStar) {
      if (piece + 1 == piece_count) return true;  // a final star takes the rest
      star_piece = piece++;
      star_pos = pos;
      continue;
    }
    const Utf8Char character = DecodeUtf8(name, pos);
    if (piece < piece_count && PieceMatches(pieces_[piece], FoldLatin(character.code))) {
      ++piece;
      pos += character.length;
      continue;
    }
    if (star_piece == piece_count) return false;
    piece = star_piece + 1;
    // With "*ab" and "aab", "b" fails at the second "a"; the star then takes the first "a", and
    // matching resumes at offset 1 and succeeds.
    star_pos += DecodeUtf8(name, star_pos).length;
    pos = star_pos;
  }
  while (piece < piece_count && pieces_[piece].kind == Piece::Kind::kStar) ++piece;
  // Leftover stars match nothing, so "a*" accepts "a"; any other leftover piece means the name was
  // too short.
  return piece == piece_count;
}

}  // namespace kesh
