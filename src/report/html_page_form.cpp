/*
 * Builds an HTML table page piece by piece in the writer's buffer. One code page, picked by
 * PageCodePage, governs both the charset the head declares and the bytes the cell formatter
 * produces, so the two agree. The calls must come in the order head, header, entries, tail,
 * because the head opens a table and a page body that the tail closes.
 */
#include "report/html_page_form.h"

#include <string_view>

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
// Holds Cyrillic letters, so it has to pass through the cell formatter's encoding. The other fixed
// pieces are ASCII, the same bytes in UTF-8 and Windows-1251, and are appended as they are.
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

// Percent of the table's width. The shares need not add up to 100: name, size and both times give
// 50 + 10 + 15 + 15 = 90.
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
  return FormTraitsOf(ResultKind::kHtml).CodePageFor(settings.ResultCodePage);
}

void WriteHtmlPageHead(const ReportSettings& settings, const CellFormatter& cells,
                       std::string_view style_sheet, std::string_view own_head, ResultWriter& out) {
  std::string& head = out.buffer();
  head.append(kHeadStart);
  cells.AppendText(kTitle, head);
  head.append(kContentType);
  head.append(PageCodePage(settings) == CodePage::kUtf8 ? "utf-8" : "windows-1251");
  head.append(kGenerator);
  // Stands ahead of the style element, not inside it, so own_head must bring whatever tags it
  // needs.
  head.append(own_head);
  head.append(kStyleStart);
  // The first part is committed before the sheet is handed to the writer, which keeps the two in
  // order; the rest of the head then starts with the buffer taken anew.
  out.Commit();
  out.AppendBlock(style_sheet);
  std::string& buffer = out.buffer();
  buffer.append(kHeadEnd);
  if (settings.TitleTextOn) {
    buffer.append("<h1 align=\"center\">");
    cells.AppendUserText(settings.TitleText, buffer);
    buffer.append("</h1>\r\n");
  }
  if (settings.TitleStartDir) {
    // The class lets the style sheet space the folder line differently when a title heading stands
    // above it.
    buffer.append(settings.TitleTextOn ? "<h2 class=\"with_h1\" align=\"center\">"
                                       : "<h2 class=\"without_h1\" align=\"center\">");
    cells.AppendText(RemoveBackslash(settings.StartDir), buffer);
    buffer.append("</h2>\r\n");
  }
  out.Commit();
}

// style_sheet_ is a view, so the text behind inputs.style_sheet must outlive the form.
HtmlPageForm::HtmlPageForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      style_sheet_(inputs.style_sheet),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.syntax = CellSyntax::kHtml, .code_page = PageCodePage(settings)}),
      row_number_(inputs.first_line) {}

void HtmlPageForm::WriteHead(ResultWriter& out) {
  // The shared head ends after the title lines and leaves the body open, so the table is started
  // separately here.
  WriteHtmlPageHead(settings_, cells_, style_sheet_, {}, out);
  out.Append(kTableStart);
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
  // Numbering goes on from first_line: with 4, the first row is even and the next odd. The header
  // row is not counted.
  buffer.append(row_number_ % 2 != 0 ? "<tr class=\"odd\">" : "<tr class=\"even\">");
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const ColumnKind kind = settings_.ColumnKinds[slot];
    if (kind == ColumnKind::kNone) continue;
    buffer.append("<td>");
    cells_.AppendCell(kind, node, place.path, buffer);
    buffer.append("</td>");
  }
  // The row gets no end tag of its own; HTML lets the next row or the end of the table close it.
  buffer.append("\r\n");
  out.Commit();
  ++row_number_;
}

void HtmlPageForm::WriteTail(ResultWriter& out) { out.Append(kTail); }

}  // namespace kesh
