#include "report/report_walk.h"

#include <bitset>
#include <string>
#include <string_view>

namespace kesh {

namespace {

// One walk over one tree. The folder path of the list being written is kept in one buffer that
// grows by a folder's name on the way down and shrinks on the way back, so no path is copied.
class TreeWalk {
 public:
  TreeWalk(const TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
           ReportForm& form, ResultWriter& out)
      : root_(root), settings_(settings), stop_(stop), form_(form), out_(out) {}

  // Writes one child list and everything below it, down to MaxLevel; level is the list's.
  void WriteList(const TreeNode* list, int32_t level) {
    if (level > settings_.MaxLevel || stop_.load() || list == nullptr) return;
    for (const TreeNode* node = list; node != nullptr; node = node->NextSibling) {
      const bool has_next = node->NextSibling != nullptr;
      if (has_next) open_branches_.set(level);
      if (node == root_) {
        WriteStartFolder(*node);
      } else {
        WriteEntry(*node, {level, has_next, &open_branches_, path_});
        if (node->IsDir) {
          const size_t parent_length = path_.size();
          path_.append(node->Name);
          path_.push_back('/');
          WriteList(node->FirstChild, level + 1);
          path_.resize(parent_length);
        }
      }
      open_branches_.reset(level);
    }
  }

 private:
  void WriteEntry(const TreeNode& node, const EntryPlace& place) {
    if (node.IsDir ? settings_.IncludeDirs : settings_.IncludeFiles)
      form_.WriteEntry(node, place, out_);
  }

  void WriteStartFolder(const TreeNode& root) {
    path_ = StartFolderName(root.Name);
    TreeNode shown = root;
    shown.Name = path_;
    if (!settings_.HideStartDir) WriteEntry(shown, {0, false, &open_branches_, {}});
    WriteList(root.FirstChild, 1);
  }

  // The start folder as "./" from the start folder, without its drive part from the drive root;
  // as it is otherwise.
  std::string_view StartFolderName(std::string_view name) const {
    if (settings_.PathMode == PathForm::kFromStartDir) return "./";
    if (settings_.PathMode == PathForm::kFromDriveRoot) {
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
  ReportForm& form_;
  ResultWriter& out_;
  std::bitset<256> open_branches_;
  std::string path_;
};

}  // namespace

void WalkTree(const TreeNode* root, const ReportSettings& settings, const std::atomic<bool>& stop,
              ReportForm& form, ResultWriter& out) {
  TreeWalk(root, settings, stop, form, out).WriteList(root, 0);
}

}  // namespace kesh
