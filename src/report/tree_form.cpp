#include "report/tree_form.h"

#include <string_view>

namespace kesh {

namespace {

// The four branch pieces, ASCII and box-drawing (code page 866 bytes).
struct BranchPieces {
  std::string_view continuation, blank, tee, last;
};
constexpr BranchPieces kAsciiPieces{"|   ", "    ", "|---", "`---"};
constexpr BranchPieces kPseudoGraphPieces{"\xB3   ", "    ", "\xC3\xC4\xC4\xC4",
                                          "\xC0\xC4\xC4\xC4"};

void AppendBranches(const BranchPieces& pieces, const EntryPlace& place, std::string& out) {
  if (place.level <= 0) return;
  for (int32_t i = 1; i < place.level; ++i) {
    out.append((*place.open_branches)[i] ? pieces.continuation : pieces.blank);
  }
  out.append(place.has_next ? pieces.tee : pieces.last);
}

}  // namespace

TreeForm::TreeForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.code_page = settings.ResultCodePage}) {}

void TreeForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  AppendBranches(settings_.PseudoGraph ? kPseudoGraphPieces : kAsciiPieces, place, buffer);
  cells_.AppendName(node, node.IsDir ? std::string_view() : settings_.FilePref, buffer);
  buffer.append("\r\n");
  out.Commit();
}

}  // namespace kesh
