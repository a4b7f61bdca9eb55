// The walk's own state over one stretch of the tree: the level of the list being written, the
// open branches above it and the folder path of the list. The whole walk is one stretch from the
// start folder; a walk cut into runs starts each run's stretch from the state the whole walk
// would be in there, and so writes the same bytes.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

class TreeWalk {
 public:
  // open_branches and path are the state at the stretch's start.
  TreeWalk(const ReportSettings& settings, ReportForm& form, ResultWriter& out,
           const OpenBranches& open_branches = {}, std::string path = {})
      : settings_(settings),
        form_(form),
        out_(out),
        open_branches_(open_branches),
        path_(std::move(path)) {}

  // Ends each list, from the stop on, before its next entry: the folders begun are still left, so
  // a form of nested objects stays whole. Unset, the stretch is written whole.
  void StopWhen(const std::atomic<bool>& stop) { stop_ = &stop; }
  // Whether the stop ended a list before its last entry.
  bool Stopped() const { return stopped_; }

  // The start folder's line (unless hidden), then its child list, then its leaving.
  void WriteStartFolder(const TreeNode& root);
  // The start folder's line alone; its entries carry the name it shows as their path.
  void WriteStartLine(const TreeNode& root);
  // The leaving of the start folder alone, after everything below it.
  void LeaveStartFolder(const TreeNode& root);
  // A child list at level and everything below it, down to MaxLevel.
  void WriteList(const TreeNode* list, int32_t level);
  // count entries of a list from first on, with everything below them.
  void WriteSiblings(const TreeNode* first, uint32_t count, int32_t level);
  // One entry's line alone (not what lies below it).
  void WriteLine(const TreeNode& node, int32_t level);
  // The leaving of a listed folder alone, after everything below it.
  void LeaveLine(const TreeNode& node, int32_t level);

  // The start folder's name as the report shows it: "./" from the start folder, without its drive
  // part from the drive root, as it is otherwise.
  static std::string_view StartFolderName(const ReportSettings& settings, std::string_view name);
  // Whether the walk writes a line for the entry.
  static bool Lists(const ReportSettings& settings, const TreeNode& node) {
    return settings.Lists(node.IsDir);
  }
  static bool ListsStartFolder(const ReportSettings& settings, const TreeNode& root) {
    return !settings.HideStartDir && Lists(settings, root);
  }

 private:
  // The entry's line and, with_content, everything below it.
  void WriteNode(const TreeNode& node, int32_t level, bool with_content);

  const ReportSettings& settings_;
  ReportForm& form_;
  ResultWriter& out_;
  OpenBranches open_branches_;
  std::string path_;  // grows by a folder's name on the way down and shrinks on the way back
  const std::atomic<bool>* stop_ = nullptr;
  bool stopped_ = false;
};

}  // namespace kesh
