#include "report/tree_form.h"

#include <string_view>

namespace kesh {

namespace {

// The four branch pieces, ASCII and box-drawing: code page 866 bytes, or the same light lines
// and joints of Unicode (U+2502, U+251C, U+2514, U+2500) in UTF-8. Each is four columns wide.
struct BranchPieces {
  std::string_view continuation, blank, tee, last;
};
constexpr BranchPieces kAsciiPieces{"|   ", "    ", "|---", "`---"};
constexpr BranchPieces kPseudoGraphPieces{"\xB3   ", "    ", "\xC3\xC4\xC4\xC4",
                                          "\xC0\xC4\xC4\xC4"};
constexpr BranchPieces kUnicodePieces{"│   ", "    ", "├───", "└───"};

const BranchPieces& PiecesOf(const ReportSettings& settings) {
  if (!settings.PseudoGraph) return kAsciiPieces;
  return settings.ResultCodePage == CodePage::kUtf8 ? kUnicodePieces : kPseudoGraphPieces;
}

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
  AppendBranches(PiecesOf(settings_), place, buffer);
  cells_.AppendName(node, node.IsDir ? std::string_view() : settings_.FilePref, buffer);
  buffer.append("\r\n");
  out.Commit();
}

}  // namespace kesh
