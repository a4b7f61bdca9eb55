#include "report/html_frame.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/paths.h"
#include "platform/text_codec.h"
#include "report/quote_text.h"

namespace kesh {

namespace {

// The frame is written in Windows-1251, as the page declares: the title reads "KeshArborix
// HTML-результат".
constexpr std::string_view kHeadStart =
    "<html>\r\n"
    "<head>\r\n"
    "<title>KeshArborix HTML-\xF0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
    "<meta name=\"GENERATOR\" content=\"KeshArborix\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n";

constexpr std::string_view kHeadEnd =
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

constexpr std::string_view kTableStart =
    "<div>\r\n"
    "<table width=\"100%\" border=\"1\" align=\"center\" cellspacing=\"0\" cellpadding=\"5\">\r\n";

constexpr std::string_view kTail =
    "</table>\r\n"
    "</div>\r\n"
    "</body>\r\n"
    "</html>\r\n";

constexpr char kCtrlZ = '\x1A';

// Copies the style sheet line by line: a CR or a CR LF pair ends a line, a lone LF is content,
// Ctrl+Z ends the file; each line is written with CR LF. A read error ends the copy as the end of
// the file would. Returns that error, or 0.
int CopyStyleSheet(int styles_fd, ResultWriter& out) {
  constexpr size_t kBlock = 1 << 16;
  char block[kBlock];
  bool in_line = false;   // bytes of an unfinished line have been written
  bool after_cr = false;  // the last byte was a CR, so an LF next belongs to its line end
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(styles_fd, block, kBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    std::string_view rest(block, static_cast<size_t>(got));
    if (after_cr && rest.front() == '\n') rest.remove_prefix(1);
    after_cr = false;
    std::string& buffer = out.buffer();
    bool ended = false;
    while (!rest.empty()) {
      const size_t stop = rest.find_first_of(std::string_view("\r\x1A", 2));
      buffer.append(rest.substr(0, stop));
      if (stop == rest.npos) {
        in_line = true;
        break;
      }
      if (rest[stop] == kCtrlZ) {
        in_line = in_line || stop > 0;
        ended = true;
        break;
      }
      buffer.append("\r\n");
      in_line = false;
      rest.remove_prefix(stop + 1);
      if (rest.empty()) {
        after_cr = true;
      } else if (rest.front() == '\n') {
        rest.remove_prefix(1);
      }
    }
    out.Commit();
    if (ended) break;
  }
  if (in_line) out.Append("\r\n");
  return error;
}

constexpr std::string_view HeaderWidth(uint8_t kind) {
  switch (kind) {
    case kColumnName:
      return "50";
    case kColumnCTime:
    case kColumnMTime:
      return "15";
    default:
      return "10";
  }
}

}  // namespace

int WriteHead(const ReportSettings& settings, int styles_fd, ResultWriter& out) {
  if (!settings.IsHtml()) return 0;
  out.Append(kHeadStart);
  const int error = CopyStyleSheet(styles_fd, out);
  std::string& buffer = out.buffer();
  buffer.append(kHeadEnd);
  if (settings.TitleTextOn) {
    buffer.append("<h1 align=\"center\">");
    EncodeHtmlRaw(settings.TitleText, buffer);
    buffer.append("</h1>\r\n");
  }
  if (settings.TitleStartDir) {
    buffer.append(settings.TitleTextOn ? "<h2 class=\"with_h1\" align=\"center\">"
                                       : "<h2 class=\"without_h1\" align=\"center\">");
    EncodeHtmlText(RemoveBackslash(settings.StartDir), buffer);
    buffer.append("</h2>\r\n");
  }
  buffer.append(kTableStart);
  out.Commit();
  return error;
}

void WriteHeaderRow(const ReportSettings& settings, ResultWriter& out) {
  if (settings.IsTree() || !settings.ShowHeaders) return;
  const bool html = settings.IsHtml();
  std::string& buffer = out.buffer();
  std::string encoded;
  std::string quoted;
  if (html) buffer.append("<tr>");
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const uint8_t kind = settings.ColumnKinds[slot];
    if (kind == kColumnNone) continue;
    if (html) {
      buffer.append("<th width=\"").append(HeaderWidth(kind)).append("%\">");
      EncodeHtmlText(settings.ColumnHeaders[slot], buffer);
      buffer.append("</th>");
    } else {
      if (settings.ColumnSeparated[slot]) buffer.push_back(DelimiterByte(settings));
      // Quoted in Windows-1251, where the delimiter byte belongs, and only then converted.
      encoded.clear();
      EncodeText(settings.ColumnHeaders[slot], CodePage::kWin1251, encoded);
      quoted.clear();
      AppendQuoted(encoded, settings, quoted);
      buffer.append(settings.DosCodePage ? ConvertToDos(quoted) : quoted);
    }
  }
  if (html) buffer.append("</tr>");
  buffer.append("\r\n");
  out.Commit();
}

void WriteTail(const ReportSettings& settings, ResultWriter& out) {
  if (settings.IsHtml()) out.Append(kTail);
}

}  // namespace kesh
