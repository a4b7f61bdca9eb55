// The tree form: one indented line per entry, its branches drawn with ASCII pieces or with
// box-drawing pieces (those of code page 866, or their Unicode equivalents in a UTF-8 tree, four
// columns wide either way); files carry the file prefix. No head, header or tail.
#pragma once

#include "report/cell_formatter.h"
#include "report/report_form.h"

namespace kesh {

class TreeForm : public ReportForm {
 public:
  TreeForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;

 private:
  const ReportSettings& settings_;
  CellFormatter cells_;
};

}  // namespace kesh
