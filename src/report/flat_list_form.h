// The flat list: one row per entry, the cells of the chosen columns separated by the delimiter
// and quoted as the options ask, optionally after a header line.
#pragma once

#include <string>

#include "report/cell_formatter.h"
#include "report/report_form.h"

namespace kesh {

class FlatListForm : public ReportForm {
 public:
  FlatListForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteHeader(ResultWriter& out) override;
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;

 private:
  const ReportSettings& settings_;
  std::string delimiter_;  // its bytes in the list's code page
  CellFormatter cells_;
};

}  // namespace kesh
