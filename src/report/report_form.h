// The forms of a report: an indented tree, a flat list, an HTML page (a table, or the catalogue).
// Each form writes its own head, header, entry lines and tail over one shared cell formatter; the
// walk and the build never ask which form they feed.
//
// Protocol (WriteReport drives it): WriteHead, then WriteHeader, once each before the tree is
// made; then WriteEntry for every listed entry in walk order; then WriteTail, once. Everything a
// form writes goes to the result writer's buffer, already encoded; a refused write raises
// WriteError from the writer.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/date_time_format.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// The levels of the walk's way down whose entry has an entry after it, one bit a level (levels
// are 0..255): where a tree's branch lines go on.
using OpenBranches = std::bitset<256>;

// Where an entry stands in the walk.
struct EntryPlace {
  int32_t level = 0;      // 0 for the start folder, 1 for its entries, and so on
  bool has_next = false;  // another entry follows in the same list
  // The levels 1..level-1 whose entry on the way down has an entry after it.
  const OpenBranches* open_branches = nullptr;
  std::string_view path;  // the folder path of the entry's list: empty, or ending in "/"
};

class ReportForm {
 public:
  virtual ~ReportForm() = default;
  // Returns the errno of a failed read of the style sheet, or 0.
  virtual int WriteHead(ResultWriter& out) {
    (void)out;
    return 0;
  }
  virtual void WriteHeader(ResultWriter& out) { (void)out; }
  virtual void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) = 0;
  virtual void WriteTail(ResultWriter& out) { (void)out; }
};

// What a form needs besides the options: the formatter of the time columns, the offset from UTC
// in force at the build, and the style sheet that an HTML page copies into its head.
struct FormInputs {
  const DateTimeFormatter& dates;
  int64_t utc_offset_seconds = 0;
  int styles_fd = -1;
  int64_t first_line = 1;  // the number of the form's first entry line in the report
};

// The form that the options' ResultType names.
std::unique_ptr<ReportForm> MakeReportForm(const ReportSettings& settings,
                                           const FormInputs& inputs);

}  // namespace kesh
