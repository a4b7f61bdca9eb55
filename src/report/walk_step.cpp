#include "report/walk_step.h"

#include "report/tree_walk.h"

namespace kesh {

void WriteStep(const ReportSettings& settings, ReportForm& form, ResultWriter& out,
               const WalkStep& step) {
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
