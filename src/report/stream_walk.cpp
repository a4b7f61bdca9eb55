#include "report/stream_walk.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "report/stream_runs.h"
#include "report/tree_walk.h"
#include "report/walk_step.h"

namespace kesh {

namespace {

// Whether a folder's line shows its total: a size column, unless a text stands for folder sizes
// (the catalogue writes the number all the same).
bool ShowsFolderTotals(const ReportSettings& settings) {
  if (settings.ResultType == ResultKind::kTree || !settings.IncludeDirs ||
      !settings.Shows(ColumnKind::kSize))
    return false;
  const bool catalog = settings.ResultType == ResultKind::kHtml && settings.HtmlCatalog;
  return settings.DirSizeSubstitute.empty() || catalog;
}

// Runs are cut at this many lines; a folder whose subtree is scanned goes whole into a run when
// it writes no more lines than this.
constexpr uint64_t kRunLines = 1024;
// Runs are cut at this many steps too (a step is a folder's line or leaving, or a stretch).
constexpr size_t kRunSteps = 256;

class StreamWalker {
 public:
  StreamWalker(FolderStream& stream, const ReportSettings& settings, const std::atomic<bool>& stop,
               StreamRuns& runs)
      : stream_(stream),
        settings_(settings),
        stop_(stop),
        runs_(runs),
        totals_(ShowsFolderTotals(settings)) {}
  // The formatters stop before the folders this walk still holds go (after a stop or a failure
  // they may be formatting runs that point into them).
  ~StreamWalker() { runs_.Cancel(); }
  StreamWalker(const StreamWalker&) = delete;
  StreamWalker& operator=(const StreamWalker&) = delete;

  bool Run() {
    StreamFolder& root = stream_.root();
    if (stream_.Await(root, kFolderListed | kFolderDone) == 0 || Stopped()) return false;
    const TreeNode& node = *root.node;
    if (!Emit(StepKind::kStartLine, node, 0, {}, {},
              TreeWalk::ListsStartFolder(settings_, node) ? 1 : 0, nullptr))
      return false;
    if (!Enter(root, 1, {}, std::string(TreeWalk::StartFolderName(settings_, node.Name()))))
      return false;
    while (!frames_.empty()) {
      if (Stopped() || !Step()) return false;
    }
    return Emit(StepKind::kLeaveStart, node, 0, {}, {}, 0, nullptr) && Flush() && runs_.Finish();
  }

 private:
  // A folder whose list is being cut into runs.
  struct Frame {
    StreamFolder& folder;
    int32_t level;  // of the list's entries
    OpenBranches open_branches;
    std::string path;
    TreeNode** link;      // the place that holds the next entry
    bool lists;           // the list is within MaxLevel
    size_t next_dir = 0;  // the place in folder.subfolders of the next folder not yet passed
  };

  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

  // Starts the list of a folder that is listed or done.
  bool Enter(StreamFolder& folder, int32_t level, const OpenBranches& open, std::string path) {
    Frame& frame =
        frames_.emplace_back(Frame{folder, level, open, std::move(path), &folder.node->FirstChild,
                                   level <= settings_.MaxLevel});
    list_open_ = false;
    return Settle(frame, frame.link, 0);
  }

  // Takes the next entry of the innermost list, or leaves its folder at the end of the list.
  bool Step() {
    Frame& frame = frames_.back();
    TreeNode* node = frame.lists ? *frame.link : nullptr;
    if (node == nullptr) return Leave();
    if (!node->IsDir) {
      if (!Settle(frame, &node->NextSibling, frame.next_dir)) return false;
      frame.link = &node->NextSibling;
      return Take(frame, *node, TreeWalk::Lists(settings_, *node) ? 1 : 0, nullptr);
    }
    const size_t place = PlaceOfNextDir(frame);
    std::unique_ptr<StreamFolder>& folder = frame.folder.subfolders[place];
    if (!Settle(frame, &node->NextSibling, place + 1)) return false;
    frame.link = &node->NextSibling;
    if ((folder->state.load(std::memory_order_acquire) & kFolderDone) != 0) {
      const uint64_t lines = folder->lines.load(std::memory_order_relaxed);
      if (lines <= kRunLines) {
        if (settings_.SkipEmptyDirs) DropEmptyBelow(*folder, frame.level);
        frame.next_dir = place + 1;
        return Take(frame, *node, lines, &folder);
      }
    }
    // Its line alone, then its content.
    if (totals_ && stream_.Await(*folder, kFolderDone) == 0) return false;
    const uint64_t listed = TreeWalk::Lists(settings_, *node) ? 1 : 0;
    if (!Emit(StepKind::kLine, *node, frame.level, frame.open_branches, frame.path, listed,
              nullptr))
      return false;
    if (frame.level + 1 > settings_.MaxLevel) {
      frame.next_dir = place + 1;
      // Not entered: released with its parent.
      return Emit(StepKind::kLeave, *node, frame.level, frame.open_branches, frame.path, 0,
                  nullptr);
    }
    frame.next_dir = place;
    if (stream_.Await(*folder, kFolderListed | kFolderDone) == 0) return false;
    return Enter(*folder, frame.level + 1,
                 OpenBranchesBelow(*node, frame.level, frame.open_branches),
                 PathBelow(frame.path, *node));
  }

  // The end of a list: its folder is left once done, and released once the leaving is written.
  bool Leave() {
    StreamFolder& folder = frames_.back().folder;
    if (stream_.Await(folder, kFolderDone) == 0) return false;
    frames_.pop_back();
    if (frames_.empty()) return true;
    Frame& parent = frames_.back();
    return Emit(StepKind::kLeave, *folder.node, parent.level, parent.open_branches, parent.path, 0,
                &parent.folder.subfolders[parent.next_dir++]);
  }

  // Adds the entry (with everything below it, lines lines in all) to the run being cut; the
  // folder of a folder entry goes with it, to be released once written.
  bool Take(Frame& frame, const TreeNode& node, uint64_t lines,
            std::unique_ptr<StreamFolder>* folder) {
    if (!list_open_) {
      pending_.steps.push_back(
          {StepKind::kList, &node, 0, frame.level, frame.open_branches, frame.path});
      list_open_ = true;
    }
    ++pending_.steps.back().count;
    return Count(lines, folder);
  }

  // Adds a step of one entry to the run being cut.
  bool Emit(StepKind kind, const TreeNode& node, int32_t level, const OpenBranches& open,
            const std::string& path, uint64_t lines, std::unique_ptr<StreamFolder>* folder) {
    pending_.steps.push_back({kind, &node, 0, level, open, path});
    list_open_ = false;
    return Count(lines, folder);
  }

  bool Count(uint64_t lines, std::unique_ptr<StreamFolder>* folder) {
    pending_.lines += lines;
    line_ += static_cast<int64_t>(lines);
    if (folder != nullptr) pending_.released.push_back(std::move(*folder));
    return (pending_.lines < kRunLines && pending_.steps.size() < kRunSteps) || Flush();
  }

  bool Flush() {
    list_open_ = false;
    if (pending_.steps.empty()) return true;
    StreamRun run = std::move(pending_);
    pending_ = StreamRun();
    pending_.first_line = line_;
    return runs_.Add(std::move(run));
  }

  // Drops the empty folders below a done folder that stands at level, within MaxLevel.
  void DropEmptyBelow(StreamFolder& folder, int32_t level) {
    if (level + 1 > settings_.MaxLevel) return;
    TreeNode** link = &folder.node->FirstChild;
    size_t place = 0;
    while (*link != nullptr) {
      TreeNode& child = **link;
      if (!child.IsDir) {
        link = &child.NextSibling;
        continue;
      }
      while (!folder.subfolders[place]) ++place;
      std::unique_ptr<StreamFolder>& sub = folder.subfolders[place++];
      if ((sub->state.load(std::memory_order_relaxed) & kFolderHasFiles) == 0) {
        *link = child.NextSibling;
        sub.reset();
        continue;
      }
      DropEmptyBelow(*sub, level + 1);
      link = &child.NextSibling;
    }
  }

  // The place in the frame's subfolders of the next folder of its list (past those dropped).
  static size_t PlaceOfNextDir(Frame& frame) {
    while (!frame.folder.subfolders[frame.next_dir]) ++frame.next_dir;
    return frame.next_dir;
  }

  // Makes *link final where SkipEmptyDirs may still drop the folders there: waits until the
  // folder there is known to hold a file, or drops it once it is done without one (and so on
  // with the next). place is where that folder's StreamFolder may stand in the frame's
  // subfolders, or further on past the places released.
  bool Settle(Frame& frame, TreeNode** link, size_t place) {
    if (!settings_.SkipEmptyDirs) return true;
    std::vector<std::unique_ptr<StreamFolder>>& subfolders = frame.folder.subfolders;
    while (*link != nullptr && (*link)->IsDir) {
      while (!subfolders[place]) ++place;
      const uint32_t state = stream_.Await(*subfolders[place], kFolderHasFiles | kFolderDone);
      if (state == 0) return false;
      if ((state & kFolderHasFiles) != 0) return true;
      *link = (*link)->NextSibling;
      subfolders[place++].reset();
    }
    return true;
  }

  FolderStream& stream_;
  const ReportSettings& settings_;
  const std::atomic<bool>& stop_;
  StreamRuns& runs_;
  const bool totals_;         // folder lines wait for their folder's total
  std::deque<Frame> frames_;  // the folders the walk is in, the innermost last
  StreamRun pending_;         // the run being cut
  bool list_open_ = false;    // its last step is a stretch of the innermost list, to go on
  int64_t line_ = 1;          // the number of the next line
};

}  // namespace

bool ReportStreams(const ReportSettings& settings) {
  if (FormTraitsOf(settings.ResultType).nested) return false;
  switch (settings.SortMode) {
    case SortOrder::kReadOrder:
    case SortOrder::kName:
    case SortOrder::kNone:
      break;
    default:
      return false;
  }
  return !ShowsFolderTotals(settings) || (settings.HideStartDir && !settings.LinksOnce);
}

bool WalkStream(FolderStream& stream, const ReportSettings& settings, const std::atomic<bool>& stop,
                const FormMaker& make_form, ResultWriter& out, int threads) {
  StreamRuns runs(settings, make_form, out, stop, threads - 1);
  return StreamWalker(stream, settings, stop, runs).Run();
}

}  // namespace kesh
