/*
 * Rebuilds the walk's state for a single step and passes the step to the matching TreeWalk method.
 */
#include "report/walk_step.h"

#include "platform/paths.h"
#include "report/tree_walk.h"

namespace kesh {

OpenBranches OpenBranchesBelow(const TreeNode& folder, int32_t level, OpenBranches open_branches) {
  // A folder at level 1 with a sibling after it sets bit 1, so entries at level 2 and deeper draw
  // a continuation there.
  if (folder.NextSibling != nullptr) open_branches.set(static_cast<size_t>(level));
  return open_branches;
}

std::string PathBelow(std::string_view path, const TreeNode& folder) {
  std::string below(path);
  below.append(folder.Name()).push_back(kPathDelimiter);
  return below;
}

void WriteStep(const ReportSettings& settings, ReportForm& form, ResultWriter& out,
               const WalkStep& step) {
  // Each step gets a fresh walk, so nothing carries over from an earlier step except through the
  // form and the writer.
  TreeWalk walk(settings, form, out, step.open_branches, step.path);
  switch (step.kind) {
    case StepKind::kList:
      walk.WriteSiblings(step.first, step.count, step.level);
      break;
    case StepKind::kLine:
      walk.WriteLine(*step.first, step.level);
      break;
    case StepKind::kLeave:
      walk.LeaveLine(*step.first, step.level);
      break;
    case StepKind::kStartLine:
      walk.WriteStartLine(*step.first);
      break;
    case StepKind::kLeaveStart:
      walk.LeaveStartFolder(*step.first);
      break;
  }
}

}  // namespace kesh
