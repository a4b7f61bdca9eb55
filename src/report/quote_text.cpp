/*
 * Settles the delimiter's bytes for a code page and quotes cells by comparing raw bytes, so the
 * cell and the delimiter given to AppendQuoted must already be in the same encoding.
 */
#include "report/quote_text.h"

#include "platform/text_codec.h"

namespace kesh {

char DelimiterByte(std::string_view delimiter_char) {
  // ASCII stands for itself, the tab included.
  if (delimiter_char.size() == 1 && static_cast<unsigned char>(delimiter_char[0]) < 0x80)
    return delimiter_char[0];
  const int byte = Win1251Byte(delimiter_char);
  return byte < 0 ? '?' : static_cast<char>(byte);
}

std::string DelimiterText(std::string_view delimiter_char, CodePage code_page) {
  if (code_page != CodePage::kUtf8 || delimiter_char.size() == 1)
    return std::string(1, DelimiterByte(delimiter_char));
  std::string text;
  EncodeText(delimiter_char, CodePage::kUtf8, text);
  // The result is never empty: NeedsQuotes would find an empty delimiter in every cell.
  return text.empty() ? "?" : text;
}

namespace {

bool NeedsQuotes(std::string_view cell, Quoting quoting, std::string_view delimiter) {
  switch (quoting) {
    case Quoting::kDynamic: {
      if (delimiter.size() == 1) {
        const char special[] = {' ', '"', delimiter.front()};
        return cell.find_first_of(std::string_view(special, sizeof special)) != cell.npos;
      }
      // A longer delimiter must match whole: taken as a set of bytes, § (C2 A7) would also match °
      // (C2 B0) by its first byte.
      return cell.find_first_of(" \"") != cell.npos || cell.find(delimiter) != cell.npos;
    }
    case Quoting::kAlways:
      return true;
    case Quoting::kNever:
    case Quoting::kNone:
      break;
  }
  return false;
}

}  // namespace

void AppendQuoted(std::string_view cell, Quoting quoting, std::string_view delimiter,
                  std::string& out) {
  if (cell.empty() || !NeedsQuotes(cell, quoting, delimiter)) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  // Each pass copies up to and including a quote, adds its twin and drops that part: a"b comes out
  // as "a""b".
  for (size_t quote; (quote = cell.find('"')) != cell.npos; cell.remove_prefix(quote + 1)) {
    out.append(cell.substr(0, quote + 1));
    out.push_back('"');
  }
  out.append(cell);
  out.push_back('"');
}

}  // namespace kesh
