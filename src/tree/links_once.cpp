/*
 * Totals a tree again in one recursive pass, with one set of device and inode pairs shared by all
 * its folders.
 */
#include "tree/links_once.h"

#include <set>
#include <utility>

#include "tree/folder_listing.h"

namespace kesh {

namespace {

using FileIds = std::set<std::pair<uint64_t, uint64_t>>;  // device, inode

int64_t Total(TreeNode& folder, FileIds& seen) {
  int64_t total = 0;
  for (TreeNode* child = folder.FirstChild; child != nullptr; child = child->NextSibling) {
    if (child->IsDir) {
      total = SaturatingSum(total, Total(*child, seen));
      continue;
    }
    const EntryFacts* facts = child->Facts();
    // A file with two links is inserted and added at the first meeting; at the second, emplace
    // fails and its size is skipped.
    if (facts != nullptr && facts->links > 1 && !seen.emplace(facts->device, facts->inode).second)
      continue;
    total = SaturatingSum(total, child->Size);
  }
  folder.Size = total;
  return total;
}

}  // namespace

void CountLinksOnce(TreeNode& root) {
  FileIds seen;
  Total(root, seen);
}

}  // namespace kesh
