/*
 * Reads typed numbers strictly: ParseInteger strips spaces, a sign and a hexadecimal prefix, in
 * that order, then adds up the digits in 64 bits against a limit chosen by sign and base.
 * ParseDepth turns a failed or out-of-range result into the default depth.
 */
#include "platform/integer_parser.h"

namespace kesh {
namespace {

constexpr int32_t kDefaultDepth = 255;

// The length of a hexadecimal prefix at the start of text, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
  text.remove_prefix(pos);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::size_t prefix = HexPrefixLength(text);
  const bool hexadecimal = prefix != 0;
  text.remove_prefix(prefix);
  // Stops a bare "-" or "$", which would otherwise pass the loop as 0.
  if (text.empty()) return std::nullopt;

  // Decimal numbers may reach 2^31 in magnitude when negative; hexadecimal ones fill 32 bits.
  const uint64_t limit = hexadecimal ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  const uint64_t base = hexadecimal ? 16 : 10;
  uint64_t magnitude = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || static_cast<uint64_t>(digit) >= base) return std::nullopt;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    // Checked after each digit, so the magnitude stays within 32 bits and the next step cannot
    // overflow 64.
    if (magnitude > limit) return std::nullopt;
  }
  auto pattern = static_cast<uint32_t>(magnitude);
  // Negated as unsigned because 2147483648 has no positive int32_t; "-2147483648" keeps the
  // pattern 0x80000000, the smallest value.
  if (negative) pattern = 0u - pattern;
  return static_cast<int32_t>(pattern);
}

int32_t ParseDepth(std::string_view text) {
  const std::optional<int32_t> value = ParseInteger(text);
  if (!value || *value < 1 || *value > kDefaultDepth) return kDefaultDepth;
  return *value;
}

}  // namespace kesh
