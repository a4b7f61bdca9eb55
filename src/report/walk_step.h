// One step of the walk, to be written apart from the steps before it: a stretch of a list with
// everything below its entries, a folder's line alone, or a folder's leaving, each with the walk's
// state where it starts (its level, the open branches above it and the folder path of its list),
// so that a form of its own writes the bytes the whole walk writes there. Both the walk of a
// finished tree cut into runs (parallel_walk.h) and the streamed walk (stream_walk.h) are made of
// such steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

enum class StepKind : uint8_t { kList, kLine, kLeave, kStartLine, kLeaveStart };

struct WalkStep {
  StepKind kind = StepKind::kList;
  const TreeNode* first = nullptr;  // the list's first entry, the folder, or the start folder
  uint32_t count = 0;               // entries of the list from first on (kList)
  int32_t level = 0;
  OpenBranches open_branches;
  std::string path;
};

// The walk's state in the list of folder, which stands at level of a list with open_branches
// above it and path as its folder path: the branch of folder's level stays open when an entry
// follows it, and the path takes its name.
OpenBranches OpenBranchesBelow(const TreeNode& folder, int32_t level, OpenBranches open_branches);
std::string PathBelow(std::string_view path, const TreeNode& folder);

// Writes the step through form into out.
void WriteStep(const ReportSettings& settings, ReportForm& form, ResultWriter& out,
               const WalkStep& step);

}  // namespace kesh
