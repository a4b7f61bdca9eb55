// The HTML catalogue: one page that opens a tree of any size offline, folded, with a search box.
// The entries are not markup but data, written as the walk goes: JavaScript arrays of values, one
// entry after another, each as its kind and level (level * 2, plus 1 for a folder), its name in a
// string literal, then the values of the info columns in the options' order (a size in bytes, a
// time as the text the options' format makes, the attributes as bits in the order of their
// letters). A time is a number when the time format has a template (texts and numbers of fixed
// width only, the usual case): seconds since 1970 in local time (milliseconds when the format
// shows them), which the script writes into the template; otherwise the text itself. The page's
// script (catalog_page.js, built into the program) takes the arrays into typed arrays and draws
// only the rows in sight; the page's own style comes before the user's style sheet, which therefore
// has the last word.
//
// Every entry depends only on itself, its place and its number, so the runs of a walk on several
// threads write the same bytes as one walk: the arrays are cut at fixed entry numbers into script
// elements, which the browser runs while the rest of the page is still arriving.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_time.h"
#include "report/cell_formatter.h"
#include "report/report_form.h"

namespace kesh {

class CatalogPageForm : public ReportForm {
 public:
  CatalogPageForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteHead(ResultWriter& out) override;
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void WriteTail(ResultWriter& out) override;

 private:
  void AppendTime(uint64_t file_time, std::string& out);
  void AppendSettings(std::string& out) const;
  void AppendTimeTemplate(std::string& out) const;

  const ReportSettings& settings_;
  const DateTimeFormatter& dates_;
  // The time format's template, when it has one.
  bool times_as_numbers_ = false;
  std::string time_template_;
  std::vector<TemplatePlace> time_places_;
  // Of the numbers, in file time units (100 ns).
  int64_t time_unit_ = static_cast<int64_t>(kFileTimeUnitsPerSecond);
  int64_t utc_offset_;
  std::string_view style_sheet_;
  CodePage page_;
  CellFormatter cells_;   // the head's texts
  int64_t entry_number_;  // of the next entry, from 1
  std::string text_;      // scratch: a name or a time, UTF-8
};

}  // namespace kesh
