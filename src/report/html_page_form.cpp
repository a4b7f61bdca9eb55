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
constexpr std::string_view kTitle = "KeshArborix HTML-результат";
constexpr std::string_view kContentType =
    "</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
constexpr std::string_view kHeadStyleStart =
    "\">\r\n"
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

// A page is in UTF-8 or else in Windows-1251: code page 866 is for plain text only.
CodePage PageCodePage(const ReportSettings& settings) {
  return FormTraitsOf(ResultKind::kHtml).CodePageFor(settings.ResultCodePage);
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

HtmlPageForm::HtmlPageForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      style_sheet_(inputs.style_sheet),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.syntax = CellSyntax::kHtml, .code_page = PageCodePage(settings)}),
      row_number_(inputs.first_line) {}

void HtmlPageForm::WriteHead(ResultWriter& out) {
  std::string& head = out.buffer();
  head.append(kHeadStart);
  cells_.AppendText(kTitle, head);
  head.append(kContentType);
  head.append(PageCodePage(settings_) == CodePage::kUtf8 ? "utf-8" : "windows-1251");
  head.append(kHeadStyleStart);
  out.Commit();
  out.AppendBlock(style_sheet_);
  std::string& buffer = out.buffer();
  buffer.append(kHeadEnd);
  if (settings_.TitleTextOn) {
    buffer.append("<h1 align=\"center\">");
    cells_.AppendUserText(settings_.TitleText, buffer);
    buffer.append("</h1>\r\n");
  }
  if (settings_.TitleStartDir) {
    buffer.append(settings_.TitleTextOn ? "<h2 class=\"with_h1\" align=\"center\">"
                                        : "<h2 class=\"without_h1\" align=\"center\">");
    cells_.AppendText(RemoveBackslash(settings_.StartDir), buffer);
    buffer.append("</h2>\r\n");
  }
  buffer.append(kTableStart);
  out.Commit();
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
