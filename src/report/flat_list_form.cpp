/*
 * Turns the chosen column slots into delimited text rows, an optional header row first and then
 * one row per entry. Both kinds of row walk the slots in the same order and skip empty ones alike,
 * so headings line up with their cells. Each row is gathered in the writer's buffer and handed
 * over by one Commit at its end.
 */
#include "report/flat_list_form.h"

#include "report/quote_text.h"

namespace kesh {

// delimiter_ is declared before cells_ in the class, so it is ready when the cell style is built
// from it; the two members must keep that order.
FlatListForm::FlatListForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      delimiter_(DelimiterText(settings.DelimiterChar, settings.ResultCodePage)),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.code_page = settings.ResultCodePage,
                       .quoting = settings.QuoteMode,
                       .delimiter = delimiter_}) {}

void FlatListForm::WriteHeader(ResultWriter& out) {
  if (!settings_.ShowHeaders) return;
  std::string& buffer = out.buffer();
  std::string encoded;
  std::string quoted;
  const bool dos = settings_.ResultCodePage == CodePage::kDos866;
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    if (settings_.ColumnKinds[slot] == ColumnKind::kNone) continue;
    if (settings_.ColumnSeparated[slot]) buffer.append(delimiter_);
    // Quoted in the code page the delimiter belongs to: a DOS list's header is quoted in
    // Windows-1251 and only then converted.
    encoded.clear();
    EncodeText(settings_.ColumnHeaders[slot], dos ? CodePage::kWin1251 : settings_.ResultCodePage,
               encoded);
    quoted.clear();
    AppendQuoted(encoded, settings_.QuoteMode, delimiter_, quoted);
    buffer.append(dos ? ConvertToDos(quoted) : quoted);
  }
  buffer.append("\r\n");
  out.Commit();
}

void FlatListForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  for (int slot = 0; slot < kColumnSlots; ++slot) {
    const ColumnKind kind = settings_.ColumnKinds[slot];
    if (kind == ColumnKind::kNone) continue;
    // The delimiter goes in front of a cell, and the slot's own flag decides on it, so
    // neighbouring cells can also run together without one.
    if (settings_.ColumnSeparated[slot]) buffer.append(delimiter_);
    cells_.AppendCell(kind, node, place.path, buffer);
  }
  buffer.append("\r\n");
  out.Commit();
}

}  // namespace kesh
