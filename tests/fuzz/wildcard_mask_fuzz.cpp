// The wildcard mask matcher against a plain reference: the mask parsed into tokens and matched by
// dynamic programming over all positions, with the same errors at the same places.
//
// Input: the mask, a NUL byte, the name (no NUL: the mask alone, matched against an empty name).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "platform/utf8.h"
#include "platform/wildcard_mask.h"

namespace {

// One unit of a mask. The character counts for kCharacter alone, negated and ranges for kSet
// alone.
struct Token {
  enum Kind { kStar, kAny, kCharacter, kSet } kind;
  char32_t character = 0;
  bool negated = false;
  // Both ends are inclusive and kept as written; a single character is a range from itself to
  // itself.
  std::vector<std::pair<char32_t, char32_t>> ranges = {};
};

// Decoding first makes later positions count characters, not bytes, as the fault positions do.
std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> codes;
  for (size_t pos = 0; pos < text.size();) {
    const kesh::Utf8Char character = kesh::DecodeUtf8(text, pos);
    codes.push_back(character.code);
    pos += character.length;
  }
  return codes;
}

// Folds ASCII letters only; a Cyrillic letter matches just its own case.
char32_t Fold(char32_t code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

// The tokens of a mask, or the 1-based position of its fault in error.
std::optional<std::vector<Token>> Tokens(const std::vector<char32_t>& mask, size_t& error) {
  std::vector<Token> tokens;
  int star_runs = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '*') {
      // Adjacent stars become one token, so "**a*" counts as two runs.
      if (!tokens.empty() && tokens.back().kind == Token::kStar) continue;
      // The 31st run is the fault, placed at its first star.
      if (++star_runs > 30) return error = i + 1, std::nullopt;
      tokens.push_back({Token::kStar});
    } else if (mask[i] == '?') {
      tokens.push_back({Token::kAny});
    } else if (mask[i] != '[') {
      tokens.push_back({Token::kCharacter, mask[i]});
    } else {
      Token set{Token::kSet};
      ++i;
      if (i < mask.size() && mask[i] == '!') {
        set.negated = true;
        ++i;
      }
      bool last_is_single = false;  // a "-" may make the last single character a range
      for (; i < mask.size() && mask[i] != ']'; ++i) {
        // A dash just before the closing bracket is an ordinary character: "[a-]" takes "a" or
        // "-".
        const bool dash_of_range = mask[i] == '-' && i + 1 < mask.size() && mask[i + 1] != ']';
        if (!dash_of_range) {
          set.ranges.push_back({mask[i], mask[i]});
          last_is_single = true;
          continue;
        }
        // A dash needs a single character before it: "[-a]" fails at 2, and "[a-c-e]" at 5,
        // because "c" already ended a range.
        if (!last_is_single) return error = i + 1, std::nullopt;
        set.ranges.back().second = mask[++i];
        last_is_single = false;
      }
      // The loop ran off the mask without a "]", so the fault lies one past the end: "[ab" gives
      // 4.
      if (i == mask.size()) return error = mask.size() + 1, std::nullopt;
      // An empty set fails at its "]": "[]" gives 2 and "[!]" gives 3.
      if (set.ranges.empty()) return error = i + 1, std::nullopt;
      tokens.push_back(std::move(set));
    }
  }
  return tokens;
}

bool TakesCharacter(const Token& token, char32_t code) {
  switch (token.kind) {
    case Token::kAny:
      return true;
    case Token::kCharacter:
      return Fold(token.character) == Fold(code);
    case Token::kSet:
      // The ends are folded along with the character, so "[a-Z]" covers A to Z, while a reversed
      // range such as "[c-a]" takes nothing.
      for (const auto& [first, last] : token.ranges)
        if (Fold(code) >= Fold(first) && Fold(code) <= Fold(last)) return !token.negated;
      return token.negated;
    case Token::kStar:
      break;
  }
  return false;
}

// matches[t][c]: tokens from t on match the name's characters from c on.
bool ReferenceMatches(const std::vector<Token>& tokens, const std::vector<char32_t>& name) {
  // An empty mask matches no name, not even an empty one, which the table below would otherwise
  // accept.
  if (tokens.empty()) return false;
  const size_t width = name.size() + 1;
  // The elements are char, as vector<bool> could not hand out the char& that the accessor returns.
  std::vector<char> matches((tokens.size() + 1) * width, 0);
  const auto at = [&](size_t t, size_t c) -> char& { return matches[t * width + c]; };
  at(tokens.size(), name.size()) = 1;
  // Both loops run backwards because a cell reads the row of the next token and, for a star, the
  // next cell of its own row.
  for (size_t t = tokens.size(); t-- > 0;) {
    for (size_t c = width; c-- > 0;) {
      if (tokens[t].kind == Token::kStar) {
        // A star either ends here or takes one more character and stays.
        at(t, c) = at(t + 1, c) || (c < name.size() && at(t, c + 1));
      } else {
        // The bound comes first: it guards both the name's character and the cell to the right.
        at(t, c) = c < name.size() && TakesCharacter(tokens[t], name[c]) && at(t + 1, c + 1);
      }
    }
  }
  return at(0, 0) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kesh::fuzz::Check;
  const std::string_view input = kesh::fuzz::BytesOf(data, size);
  const size_t split = std::min(input.find('\0'), input.size());
  const std::string_view mask = input.substr(0, split);
  // Without a NUL, split is already the size; the clamp keeps substr from throwing and leaves the
  // name empty.
  const std::string_view name = input.substr(std::min(split + 1, input.size()));
  const std::vector<char32_t> mask_characters = Characters(mask);
  const std::vector<char32_t> name_characters = Characters(name);

  size_t error = 0;
  const std::optional<std::vector<Token>> tokens = Tokens(mask_characters, error);
  try {
    const kesh::WildcardMask compiled(mask);
    // Must come before the match: it aborts when there are no tokens to dereference.
    Check(tokens.has_value(), "a mask the reference refuses is refused");
    Check(compiled.Matches(name) == ReferenceMatches(*tokens, name_characters),
          "the matcher agrees with the reference");
  } catch (const kesh::MaskError& refused) {
    Check(!tokens.has_value(), "a mask the reference accepts is accepted");
    // The position comes from the reference, so a fault reported at another place fails even if
    // both sides refuse the mask.
    const std::string expected =
        "'" + std::string(mask) + "' is an invalid mask at (" + std::to_string(error) + ")";
    Check(refused.what() == expected, "the fault is named where the reference finds it");
  }
  return 0;
}
