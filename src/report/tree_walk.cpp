/*
 * Walks a stretch of the tree depth first, handing each listed entry to the form with its level,
 * open branches and folder path. A folder's content goes between its line and its leaving, whether
 * one call writes all three or separate calls write them in that order. The recursion shares one
 * path and one set of branch bits, and WriteNode undoes its changes to both before the next
 * sibling.
 */
#include "report/tree_walk.h"

#include "platform/paths.h"

namespace kesh {

void TreeWalk::WriteStartFolder(const TreeNode& root) {
  WriteStartLine(root);
  WriteList(root.FirstChild, 1);
  LeaveStartFolder(root);
}

void TreeWalk::WriteStartLine(const TreeNode& root) {
  // Set even when the line itself is hidden, because the entries below take their path from here.
  path_ = StartFolderName(settings_, root.Name());
  TreeNode shown = root;
  shown.SetName(path_);
  if (ListsStartFolder(settings_, shown))
    form_.WriteEntry(shown, {0, false, &open_branches_, {}, root.Facts()}, out_);
}

void TreeWalk::LeaveStartFolder(const TreeNode& root) {
  if (!ListsStartFolder(settings_, root)) return;
  TreeNode shown = root;
  shown.SetName(StartFolderName(settings_, root.Name()));
  form_.LeaveFolder(shown, {0, false, &open_branches_, {}, root.Facts()}, out_);
}

void TreeWalk::LeaveLine(const TreeNode& node, int32_t level) {
  if (node.IsDir && Lists(settings_, node))
    form_.LeaveFolder(
        node, {level, node.NextSibling != nullptr, &open_branches_, path_, node.Facts()}, out_);
}

void TreeWalk::WriteList(const TreeNode* list, int32_t level) {
  // With MaxLevel 1 the start folder's entries are written, but the lists of their subfolders end
  // here.
  if (level > settings_.MaxLevel) return;
  for (const TreeNode* node = list; node != nullptr; node = node->NextSibling) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
      stopped_ = true;
      return;
    }
    WriteNode(*node, level, true);
  }
}

// The count limits the run only: has_next still comes from the sibling link, so the third of five
// entries keeps its open branch even when the run ends there.
void TreeWalk::WriteSiblings(const TreeNode* first, uint32_t count, int32_t level) {
  for (const TreeNode* node = first; node != nullptr && count > 0;
       node = node->NextSibling, --count)
    WriteNode(*node, level, true);
}

void TreeWalk::WriteLine(const TreeNode& node, int32_t level) { WriteNode(node, level, false); }

void TreeWalk::WriteNode(const TreeNode& node, int32_t level, bool with_content) {
  const bool has_next = node.NextSibling != nullptr;
  // Must be set before the content is written, since deeper entries draw this level's continuation
  // from it.
  if (has_next) open_branches_.set(level);
  if (Lists(settings_, node))
    form_.WriteEntry(node, {level, has_next, &open_branches_, path_, node.Facts()}, out_);
  // A folder is entered even when folders are not listed, so that its files are.
  if (with_content && node.IsDir) {
    const size_t parent_length = path_.size();
    path_.append(node.Name());
    path_.push_back(kPathDelimiter);
    WriteList(node.FirstChild, level + 1);
    path_.resize(parent_length);
  }
  open_branches_.reset(level);
  // A line written alone is left by the run that follows its content.
  if (with_content) LeaveLine(node, level);
}

// "./" is ".\" on Windows.
std::string_view TreeWalk::StartFolderName(const ReportSettings& settings, std::string_view name) {
  static const std::string kFromStartDir{'.', kPathDelimiter};
  if (settings.PathMode == PathForm::kFromStartDir) return kFromStartDir;
  if (settings.PathMode == PathForm::kFromDriveRoot) {
    const std::string& drive = settings.StartDrive;
    // The delimiter test keeps a partial match whole: with drive "/mnt/a", "/mnt/a/x" becomes "/x"
    // but "/mnt/ab" stays.
    if (!drive.empty() && name.starts_with(drive) &&
        name.substr(drive.size()).starts_with(kPathDelimiter)) {
      name.remove_prefix(drive.size());
    }
  }
  return name;
}

}  // namespace kesh
