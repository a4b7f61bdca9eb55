#include "report/report_walk.h"

#include <string>
#include <string_view>

namespace kesh {

namespace {

// One walk over one tree. The folder path of the list being written is kept in one buffer that
// grows by a folder's name on the way down and shrinks on the way back, so no path is copied.
class TreeWalk {
 public:
  TreeWalk(const TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
           ReportState& state, EntryWriter& writer)
      : root_(root), settings_(settings), stop_(stop), state_(state), writer_(writer) {}

  // Writes one child list and everything below it, down to MaxLevel.
  void WriteList(const TreeNode* list) {
    if (state_.Level >= settings_.MaxLevel || stop_.load() || list == nullptr) return;
    const int32_t level = ++state_.Level;
    for (const TreeNode* node = list; node != nullptr; node = node->NextSibling) {
      const bool has_next = node->NextSibling != nullptr;
      if (has_next) state_.OpenBranches.set(level);
      if (node == root_) {
        WriteStartFolder(*node);
      } else {
        writer_.WriteEntry(*node, has_next, path_);
        // A folder is entered even when folders are not listed, so that its files are.
        if (node->IsDir) {
          const size_t parent_length = path_.size();
          path_.append(node->Name);
          path_.push_back('/');
          WriteList(node->FirstChild);
          path_.resize(parent_length);
        }
      }
      state_.OpenBranches.reset(level);
    }
    --state_.Level;
  }

 private:
  // The start folder's line shows its name as PathMode asks; its entries carry that name as path.
  void WriteStartFolder(const TreeNode& root) {
    path_ = StartFolderName(root.Name);
    TreeNode shown = root;
    shown.Name = path_;
    if (!settings_.HideStartDir) writer_.WriteEntry(shown, false, {});
    WriteList(root.FirstChild);
  }

  // Mode 1 shows the folder as "./", mode 2 without its drive part; any other mode as it is.
  std::string_view StartFolderName(std::string_view name) const {
    if (settings_.PathMode == 1) return "./";
    if (settings_.PathMode == 2) {
      const std::string& drive = settings_.StartDrive;
      if (!drive.empty() && name.starts_with(drive) && name.substr(drive.size()).starts_with('/')) {
        name.remove_prefix(drive.size());
      }
    }
    return name;
  }

  const TreeNode* root_;
  const ReportSettings& settings_;
  const std::atomic<bool>& stop_;
  ReportState& state_;
  EntryWriter& writer_;
  std::string path_;
};

}  // namespace

void WriteTree(TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
               ReportState& state, EntryWriter& writer) {
  TreeWalk(root, settings, stop, state, writer).WriteList(root);
}

}  // namespace kesh
