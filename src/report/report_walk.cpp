/*
 * Runs the walk through one TreeWalk, reading the stop flag only before it starts; a null root
 * writes nothing.
 */
#include "report/report_walk.h"

#include "report/tree_walk.h"

namespace kesh {

void WalkTree(const TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
              ReportForm& form, ResultWriter& out) {
  if (stop.load() || root == nullptr) return;
  TreeWalk(settings, form, out).WriteStartFolder(*root);
}

}  // namespace kesh
