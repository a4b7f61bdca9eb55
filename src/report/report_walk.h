// The output phase: walks the finished tree depth first in child-list order and hands every node
// to the entry writer, with the folder path of its list, the depth limit MaxLevel and the branch
// bookkeeping (Level, OpenBranches). The start folder's name is rewritten by PathMode here. When
// the stop flag is set, nothing is written at all.
#pragma once

#include <atomic>

#include "report/entry_writer.h"
#include "report/report_state.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// Writes root and everything below it; raises WriteError from the entry writer.
void WriteTree(TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
               ReportState& state, EntryWriter& writer);

}  // namespace kesh
