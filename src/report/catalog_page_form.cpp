/*
 * Writes a report as one HTML page whose entries are the arguments of script calls. WriteHead puts
 * out the head, the script and its settings and leaves an array open; each WriteEntry adds the
 * values of one entry to it; WriteTail closes it. The calls must therefore come in that order. The
 * constructor decides once whether times go out as numbers, and the settings and the entries both
 * follow that decision. The entry number is the state carried from entry to entry, and it alone
 * decides where lines and script elements are cut.
 */
#include "report/catalog_page_form.h"

#include <charconv>
#include <string_view>

#include "platform/file_time.h"
#include "platform/unicode_case.h"
#include "report/catalog_page_files.h"
#include "report/html_page_form.h"
#include "report/script_text.h"

namespace kesh {

namespace {

// The entries of one script element, and the entries of one line of the page's source.
constexpr int64_t kEntriesPerScript = 16384;
// This divides kEntriesPerScript (16384 = 512 * 32), so a script break always falls just after a
// finished source line.
constexpr int64_t kEntriesPerLine = 32;

constexpr std::string_view kDoctype = "<!DOCTYPE html>\r\n";
constexpr std::string_view kViewport =
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";

// The frame the script fills in: the search bar, the table and the room it scrolls in.
constexpr std::string_view kFrame =
    "<div id=\"kc\" class=\"kc\">\r\n"
    "<div class=\"kc-bar\"><input id=\"kc-search\" type=\"search\" autocomplete=\"off\" "
    "spellcheck=\"false\" disabled> <span id=\"kc-count\" role=\"status\"></span></div>\r\n"
    "<div id=\"kc-view\" class=\"kc-view\" tabindex=\"0\" role=\"tree\">"
    "<table id=\"kc-table\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\">"
    "<thead></thead><tbody></tbody></table><div id=\"kc-room\"></div></div>\r\n"
    "</div>\r\n";

// These three pieces fit together: the start opens "P([", a break closes it and opens the next,
// and the tail closes the last. A report without entries still gives a valid call, "P([]);".
constexpr std::string_view kDataStart = "<script>\r\nP([";
constexpr std::string_view kDataBreak = "]);\r\n</script>\r\n<script>\r\nP([";
constexpr std::string_view kTail =
    "]);\r\nKCdone();\r\n</script>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// The texts of the page.
constexpr std::string_view kSearchHint = "Поиск: часть названия или маска (*.txt)";
constexpr std::string_view kFound = "Найдено: ";
constexpr std::string_view kOf = " из ";
constexpr std::string_view kBadMask = "Неверная маска";
constexpr std::string_view kLoading = "Загрузка…";
constexpr std::string_view kNoScript = "Каталог показывает сценарий страницы: включите JavaScript.";

// The attribute letters, in the order of their bits in the data (bit 0 first).
constexpr uint32_t kAttributeBits[] = {kAttrReadOnly, kAttrHidden,     kAttrSystem,
                                       kAttrArchive,  kAttrCompressed, kAttrDirectory};

// An int64_t takes at most 20 characters with its sign, so the conversion cannot run out of room
// and its error code needs no check.
void AppendDecimal(int64_t value, std::string& out) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

// The settings and the date formatter are held by reference and the style sheet as a view, so all
// of them must outlive the form. page_ is declared before cells_ in the class, and must stay so,
// because the style of cells_ reads it.
CatalogPageForm::CatalogPageForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      dates_(inputs.dates),
      utc_offset_(inputs.utc_offset_seconds),
      style_sheet_(inputs.style_sheet),
      page_(PageCodePage(settings)),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.syntax = CellSyntax::kHtml, .code_page = page_}),
      entry_number_(inputs.first_line) {
  // One millisecond place in the template is enough to switch the unit from a second (10,000,000
  // units of 100 ns) to a millisecond (10,000), or the numbers would lose the digits the template
  // shows.
  times_as_numbers_ = dates_.GetTemplate(time_template_, time_places_);
  for (const TemplatePlace& place : time_places_)
    if (place.number == StampNumber::kMillisecond)
      time_unit_ = static_cast<int64_t>(kFileTimeUnitsPerMillisecond);
}

void CatalogPageForm::WriteHead(ResultWriter& out) {
  // The doctype goes ahead of all other markup, because a browser that does not find it there lays
  // the page out in quirks mode.
  out.Append(kDoctype);
  std::string own_head(kViewport);
  own_head.append("<style type=\"text/css\">\r\n").append(kCatalogPageStyle).append("</style>\r\n");
  WriteHtmlPageHead(settings_, cells_, style_sheet_, own_head, out);
  std::string& buffer = out.buffer();
  buffer.append("<noscript><p>");
  cells_.AppendText(kNoScript, buffer);
  buffer.append("</p></noscript>\r\n");
  buffer.append(kFrame);
  // The folder size substitute is the user's markup, as in the table.
  buffer.append("<template id=\"kc-substitute\">");
  // A template element is parsed but not displayed, so the markup can sit here without showing up
  // on the page by itself.
  cells_.AppendUserText(settings_.DirSizeSubstitute, buffer);
  buffer.append("</template>\r\n<script>\r\n");
  // The script stands in an element of its own before the call of KC, since a browser finishes one
  // inline script before it runs the next.
  buffer.append(kCatalogPageScript);
  buffer.append("</script>\r\n<script>\r\nKC(");
  AppendSettings(buffer);
  buffer.append(");\r\n</script>\r\n");
  buffer.append(kDataStart);
  out.Commit();
}

// The columns in their order with their headers, the size unit, and the page's texts.
void CatalogPageForm::AppendSettings(std::string& out) const {
  // The result is a JavaScript object literal, not JSON: keys are unquoted and each column leaves
  // a trailing comma. Column kinds and the size unit go out as their enum values, so renumbering
  // those enums changes what the script receives.
  out.append("{columns:[");
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const ColumnKind kind = settings_.ColumnKinds[slot];
    if (kind == ColumnKind::kNone) continue;
    out.append("[");
    AppendDecimal(static_cast<int>(kind), out);
    out.append(",");
    AppendScriptString(settings_.ColumnHeaders[slot], page_, out);
    out.append("],");
  }
  out.append("],sizeUnit:");
  AppendDecimal(static_cast<int>(settings_.SizeUnit), out);
  out.append(",sizePrecision:");
  AppendDecimal(settings_.SizePrecision, out);
  out.append(",substitute:");
  // Only a flag is needed here, as WriteHead has already put the substitute itself into the
  // template element.
  out.append(settings_.DirSizeSubstitute.empty() ? "false" : "true");
  out.append(",timeTemplate:");
  AppendTimeTemplate(out);
  out.append(",texts:{hint:");
  AppendScriptString(kSearchHint, page_, out);
  out.append(",found:");
  AppendScriptString(kFound, page_, out);
  out.append(",of:");
  AppendScriptString(kOf, page_, out);
  out.append(",badMask:");
  AppendScriptString(kBadMask, page_, out);
  out.append(",loading:");
  AppendScriptString(kLoading, page_, out);
  out.append("}}");
}

void CatalogPageForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  // The break comes before entries 16385, 32769 and so on: for 16385, (16385 - 1) % 16384 is 0.
  // Entry 1 is left out because the head has just opened the first array.
  if (entry_number_ > 1 && (entry_number_ - 1) % kEntriesPerScript == 0) buffer.append(kDataBreak);
  // Without folders the list is flat: every file at the top, its name after its folder's path.
  const int32_t level = settings_.IncludeDirs ? place.level : 0;
  // A folder at level 2 gives 2 * 2 + 1 = 5 and a file beside it gives 4.
  AppendDecimal(int64_t{level} * 2 + (node.IsDir ? 1 : 0), buffer);
  buffer.push_back(',');
  text_.clear();
  // The path and the name change case separately: with both options on, a file A.TXT in the folder
  // docs is written with DOCS in its path and a.txt as its name.
  if (!settings_.IncludeDirs) text_ = settings_.DirsUpper ? UpperCase(place.path) : place.path;
  if (node.IsDir && settings_.DirsUpper) {
    text_.append(UpperCase(node.Name()));
  } else if (!node.IsDir && settings_.FilesLower) {
    text_.append(LowerCase(node.Name()));
  } else {
    text_.append(node.Name());
  }
  // The name must be written out before the columns, because AppendTime reuses text_ for times in
  // text form.
  AppendScriptString(text_, page_, buffer);
  for (const ColumnKind kind : settings_.ColumnKinds) {
    switch (kind) {
      case ColumnKind::kSize:
        buffer.push_back(',');
        AppendDecimal(node.Size, buffer);
        break;
      case ColumnKind::kCreationTime:
        buffer.push_back(',');
        AppendTime(node.CreationTime, buffer);
        break;
      case ColumnKind::kLastWriteTime:
        buffer.push_back(',');
        AppendTime(node.LastWriteTime, buffer);
        break;
      case ColumnKind::kAttributes: {
        int bits = 0;
        // A read-only file with the archive attribute sets bits 0 and 3, which gives 1 + 8 = 9.
        for (size_t i = 0; i < std::size(kAttributeBits); ++i)
          if ((node.Attributes & kAttributeBits[i]) != 0) bits |= 1 << i;
        buffer.push_back(',');
        AppendDecimal(bits, buffer);
        break;
      }
      // The name already stands ahead of the column values whatever its slot, so it adds nothing
      // here.
      case ColumnKind::kName:
      case ColumnKind::kNone:
        break;
    }
  }
  // Every entry ends with a comma, even the last of an array, where JavaScript ignores it. No
  // entry has to know whether another follows.
  buffer.push_back(',');
  if (entry_number_ % kEntriesPerLine == 0) buffer.append("\r\n");
  out.Commit();
  ++entry_number_;
}

void CatalogPageForm::AppendTime(uint64_t file_time, std::string& out) {
  const uint64_t local = FileTimeToLocalFileTime(file_time, utc_offset_);
  if (times_as_numbers_) {
    // For a time before 1970 the unsigned subtraction wraps around, and the cast turns the result
    // into the negative distance.
    const int64_t since_1970 = static_cast<int64_t>(local - kFileTimeUnixEpoch);
    int64_t number = since_1970 / time_unit_;
    // Division truncates toward zero: one unit before 1970 gives 0 with remainder -1, and the
    // correction makes it -1, the second or millisecond that contains the moment.
    if (since_1970 % time_unit_ < 0) --number;  // rounded down before 1970 too
    AppendDecimal(number, out);
    return;
  }
  text_.clear();
  dates_.Format(FileTimeToSystemTime(local), text_);
  AppendScriptString(text_, page_, out);
}

// The template as texts and places ([number, width]) one after another; null without one.
void CatalogPageForm::AppendTimeTemplate(std::string& out) const {
  if (!times_as_numbers_) {
    out.append("null");
    return;
  }
  out.append("{unit:");
  // The unit is given to the script in milliseconds.
  AppendDecimal(time_unit_ == static_cast<int64_t>(kFileTimeUnitsPerMillisecond) ? 1 : 1000, out);
  out.append(",parts:[");
  size_t at = 0;
  for (const TemplatePlace& place : time_places_) {
    // The text before a place is written even when empty, so texts and places strictly alternate.
    // Two places of width 2 at offsets 0 and 3 in a template of five characters give an empty
    // text, a place, one character, a place and an empty text. The places must be in rising order
    // without overlap, or the length would wrap around.
    AppendScriptString(std::string_view(time_template_).substr(at, place.offset - at), page_, out);
    out.append(",[");
    AppendDecimal(static_cast<int>(place.number), out);
    out.push_back(',');
    AppendDecimal(place.width, out);
    out.append("],");
    at = place.offset + static_cast<size_t>(place.width);
  }
  AppendScriptString(std::string_view(time_template_).substr(at), page_, out);
  out.append("]}");
}

void CatalogPageForm::WriteTail(ResultWriter& out) { out.Append(kTail); }

}  // namespace kesh
