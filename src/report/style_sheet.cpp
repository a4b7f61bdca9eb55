/*
 * Turns the sheet's line ends into CR LF block by block, carrying across reads whether a line is
 * unfinished and whether the block ended on a CR.
 */
#include "report/style_sheet.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/file_read.h"

namespace kesh {

namespace {
constexpr char kCtrlZ = '\x1A';
}  // namespace

int ReadStyleSheet(int styles_fd, std::string& lines) {
  constexpr size_t kBlock = 1 << 16;
  char block[kBlock];
  bool in_line = false;   // bytes of an unfinished line have been kept
  bool after_cr = false;  // the last byte was a CR, so an LF next belongs to its line end
  int error = 0;
  for (;;) {
    const std::ptrdiff_t got = ReadFromFile(styles_fd, block, kBlock);
    if (got < 0) error = errno;
    if (got <= 0) break;
    std::string_view rest(block, static_cast<size_t>(got));
    // The CR that closed the previous block already wrote the line end; kept, this LF would begin
    // the next line as content.
    if (after_cr && rest.front() == '\n') rest.remove_prefix(1);
    after_cr = false;
    bool ended = false;
    while (!rest.empty()) {
      const size_t stop = rest.find_first_of(std::string_view("\r\x1A", 2));
      lines.append(rest.substr(0, stop));
      if (stop == rest.npos) {
        in_line = true;
        break;
      }
      if (rest[stop] == kCtrlZ) {
        // With Ctrl+Z first in its block, stop is 0, yet "ab" kept from the block before still
        // needs its line end.
        in_line = in_line || stop > 0;
        ended = true;
        break;
      }
      lines.append("\r\n");
      in_line = false;
      rest.remove_prefix(stop + 1);
      if (rest.empty()) {
        after_cr = true;
      } else if (rest.front() == '\n') {
        rest.remove_prefix(1);
      }
    }
    if (ended) break;
  }
  if (in_line) lines.append("\r\n");
  return error;
}

}  // namespace kesh
