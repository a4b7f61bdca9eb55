// The HTML page: a fixed head with the style sheet copied in, the title lines, a table with an
// optional header row and one row per entry (classes "odd" and "even" by row number), and the
// tail that closes the table and the page. The page is written in Windows-1251 or in UTF-8, as
// its head declares.
#pragma once

#include <cstdint>
#include <string_view>

#include "report/cell_formatter.h"
#include "report/report_form.h"

namespace kesh {

// A page is in UTF-8 or else in Windows-1251: code page 866 is for plain text only.
CodePage PageCodePage(const ReportSettings& settings);

// The head of a page, with own_head (markup of the form's own) before the copied style sheet, so
// that the sheet (already read, its lines ended with CR LF) has the last word, and the title lines
// after it.
void WriteHtmlPageHead(const ReportSettings& settings, const CellFormatter& cells,
                       std::string_view style_sheet, std::string_view own_head, ResultWriter& out);

class HtmlPageForm : public ReportForm {
 public:
  HtmlPageForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteHead(ResultWriter& out) override;
  void WriteHeader(ResultWriter& out) override;
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void WriteTail(ResultWriter& out) override;

 private:
  const ReportSettings& settings_;
  std::string_view style_sheet_;
  CellFormatter cells_;
  int64_t row_number_;  // of the next entry row
};

}  // namespace kesh
