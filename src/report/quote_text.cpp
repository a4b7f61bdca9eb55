#include "report/quote_text.h"

#include "platform/text_codec.h"

namespace kesh {

char DelimiterByte(const ReportSettings& settings) {
  const std::string& delimiter = settings.DelimiterChar;
  // ASCII stands for itself, the tab included.
  if (delimiter.size() == 1 && static_cast<unsigned char>(delimiter[0]) < 0x80) return delimiter[0];
  const int byte = Win1251Byte(delimiter);
  return byte < 0 ? '?' : static_cast<char>(byte);
}

namespace {

bool NeedsQuotes(std::string_view cell, const ReportSettings& settings) {
  switch (settings.QuoteMode) {
    case 1: {
      const char special[] = {' ', '"', DelimiterByte(settings)};
      return cell.find_first_of(std::string_view(special, sizeof special)) != cell.npos;
    }
    case 2:
      return true;
    default:
      return false;
  }
}

}  // namespace

void AppendQuoted(std::string_view cell, const ReportSettings& settings, std::string& out) {
  if (cell.empty() || settings.IsHtml() || !NeedsQuotes(cell, settings)) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (size_t quote; (quote = cell.find('"')) != cell.npos; cell.remove_prefix(quote + 1)) {
    out.append(cell.substr(0, quote + 1));
    out.push_back('"');
  }
  out.append(cell);
  out.push_back('"');
}

}  // namespace kesh
