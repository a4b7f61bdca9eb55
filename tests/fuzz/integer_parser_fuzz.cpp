// The integer parser against a plain reference built on std::from_chars.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "platform/integer_parser.h"

namespace {

// Blanks, one sign, a hexadecimal prefix ("0x" and "0X" before "$", "x", "X"), then only digits.
std::optional<int32_t> ReferenceParse(std::string_view text) {
  // With nothing but blanks, or no text at all, find_first_not_of gives npos; the clamp then
  // removes the whole text, where removing npos characters would be undefined.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  int base = 10;
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      base = 16;
      text.remove_prefix(prefix.size());
      break;
    }
  }
  uint64_t magnitude = 0;
  // An unsigned from_chars takes neither a sign nor a hexadecimal prefix, so "--5" and "$0x1" fail
  // here: one sign and one prefix is the limit.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    // A hexadecimal number is a 32-bit pattern and its minus wraps: "$FFFFFFFF" and "-$1" both
    // give -1.
    const auto pattern = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<int32_t>(pattern);
  }
  // Decimal limits differ by sign: "-2147483648" passes, "2147483648" does not.
  if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) return std::nullopt;
  // The negation is done in 64 bits because 2147483648 has no positive int32_t.
  const auto value = static_cast<int64_t>(magnitude);
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kesh::fuzz::Check;
  const std::string_view text = kesh::fuzz::BytesOf(data, size);
  const std::optional<int32_t> parsed = kesh::ParseInteger(text);
  Check(parsed == ReferenceParse(text), "the parser agrees with the reference");
  if (parsed) Check(kesh::ParseInteger(std::to_string(*parsed)) == parsed, "decimal round trip");
  // Called for refused texts as well, since a depth must come out of whatever was typed.
  const int32_t depth = kesh::ParseDepth(text);
  Check(depth >= 1 && depth <= 255, "a depth lies in 1..255");
  return 0;
}
