#include "report/html_page_form.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/file_read.h"
#include "platform/paths.h"
#include "platform/text_codec.h"

namespace kesh {

namespace {

// The head up to the page's title, and from its end to the style sheet; the title and the code
// page the page declares stand between them.
constexpr std::string_view kHeadStart =
    "<html>\r\n"
    "<head>\r\n"
    "<title>";
constexpr std::string_view kTitle = "KeshArborix HTML-результат";
constexpr std::string_view kContentType =
    "</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
constexpr std::string_view kGenerator =
    "\">\r\n"
    "<meta name=\"GENERATOR\" content=\"KeshArborix\">\r\n";
constexpr std::string_view kStyleStart =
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

// Copies the style sheet line by line, each line written with CR LF. A read error ends the copy
// as the end of the file would. Returns that error, or 0.
int CopyStyleSheet(int styles_fd, ResultWriter& out) {
  constexpr size_t kBlock = 1 << 16;
  char block[kBlock];
  bool in_line = false;   // bytes of an unfinished line have been written
  bool after_cr = false;  // the last byte was a CR, so an LF next belongs to its line end
  int error = 0;
  for (;;) {
    const std::ptrdiff_t got = ReadFromFile(styles_fd, block, kBlock);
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

constexpr std::string_view HeaderWidth(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kName:
      return "50";
    case ColumnKind::kCreationTime:
    case ColumnKind::kLastWriteTime:
      return "15";
    default:
      return "10";
  }
}

}  // namespace

CodePage PageCodePage(const ReportSettings& settings) {
  return settings.ResultCodePage == CodePage::kUtf8 ? CodePage::kUtf8 : CodePage::kWin1251;
}

int WriteHtmlPageHead(const ReportSettings& settings, const CellFormatter& cells, int styles_fd,
                      std::string_view own_head, ResultWriter& out) {
  std::string& head = out.buffer();
  head.append(kHeadStart);
  cells.AppendText(kTitle, head);
  head.append(kContentType);
  head.append(PageCodePage(settings) == CodePage::kUtf8 ? "utf-8" : "windows-1251");
  head.append(kGenerator);
  head.append(own_head);
  head.append(kStyleStart);
  out.Commit();
  const int error = CopyStyleSheet(styles_fd, out);
  std::string& buffer = out.buffer();
  buffer.append(kHeadEnd);
  if (settings.TitleTextOn) {
    buffer.append("<h1 align=\"center\">");
    cells.AppendUserText(settings.TitleText, buffer);
    buffer.append("</h1>\r\n");
  }
  if (settings.TitleStartDir) {
    buffer.append(settings.TitleTextOn ? "<h2 class=\"with_h1\" align=\"center\">"
                                       : "<h2 class=\"without_h1\" align=\"center\">");
    cells.AppendText(RemoveBackslash(settings.StartDir), buffer);
    buffer.append("</h2>\r\n");
  }
  out.Commit();
  return error;
}

HtmlPageForm::HtmlPageForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      styles_fd_(inputs.styles_fd),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.html = true, .code_page = PageCodePage(settings)}),
      row_number_(inputs.first_line) {}

int HtmlPageForm::WriteHead(ResultWriter& out) {
  const int error = WriteHtmlPageHead(settings_, cells_, styles_fd_, {}, out);
  out.Append(kTableStart);
  return error;
}

void HtmlPageForm::WriteHeader(ResultWriter& out) {
  if (!settings_.ShowHeaders) return;
  std::string& buffer = out.buffer();
  buffer.append("<tr>");
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const ColumnKind kind = settings_.ColumnKinds[slot];
    if (kind == ColumnKind::kNone) continue;
    buffer.append("<th width=\"").append(HeaderWidth(kind)).append("%\">");
    cells_.AppendText(settings_.ColumnHeaders[slot], buffer);
    buffer.append("</th>");
  }
  buffer.append("</tr>\r\n");
  out.Commit();
}

void HtmlPageForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  buffer.append(row_number_ % 2 != 0 ? "<tr class=\"odd\">" : "<tr class=\"even\">");
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const ColumnKind kind = settings_.ColumnKinds[slot];
    if (kind == ColumnKind::kNone) continue;
    buffer.append("<td>");
    cells_.AppendCell(kind, node, place.path, buffer);
    buffer.append("</td>");
  }
  buffer.append("\r\n");
  out.Commit();
  ++row_number_;
}

void HtmlPageForm::WriteTail(ResultWriter& out) { out.Append(kTail); }

}  // namespace kesh
