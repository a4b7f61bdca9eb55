// The output walk over the finished tree: depth first in child-list order, down to MaxLevel.
// Every node the options list (folders with IncludeDirs, files with IncludeFiles, the start
// folder unless HideStartDir) goes to the form with its place: its level, the open branches above
// it, whether an entry follows it, and the folder path of its list. A folder is entered even when
// folders are not listed, so that its files are. A listed folder is left (LeaveFolder) after the
// last entry below it. The start folder's line shows its name as PathMode asks, and its entries
// carry that name as their path. When the stop flag is set, nothing is written at all.
#pragma once

#include <atomic>

#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// Writes root and everything below it; raises WriteError from the result writer.
void WalkTree(const TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
              ReportForm& form, ResultWriter& out);

}  // namespace kesh
