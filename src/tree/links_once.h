// Hard links counted once: a file of several links adds its size to the folder totals only where
// the walk meets it first (depth first, in child-list order), as du counts it. The file's own line
// still shows its size. Needs the entries' facts (EntryFacts); an entry without them counts as it
// did.
#pragma once

#include "tree/tree_node.h"

namespace kesh {

// Totals every folder from root down again, each linked file once.
void CountLinksOnce(TreeNode& root);

}  // namespace kesh
