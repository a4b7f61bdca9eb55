/*
 * Joins lines into one text with CR LF after each, the last included; no lines give an empty text.
 */
#include "support/report_lines.h"

namespace kesh::test_support {

std::string Crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace kesh::test_support
