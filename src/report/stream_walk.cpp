#include "report/stream_walk.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "report/tree_walk.h"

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

class StreamWalker {
 public:
  StreamWalker(FolderStream& stream, const ReportSettings& settings, const std::atomic<bool>& stop,
               ReportForm& form, ResultWriter& out)
      : stream_(stream),
        settings_(settings),
        stop_(stop),
        form_(form),
        out_(out),
        totals_(ShowsFolderTotals(settings)) {}

  bool Run() {
    StreamFolder& root = stream_.root();
    if (stream_.Await(root, kFolderListed | kFolderDone) == 0 || Stopped()) return false;
    TreeWalk start(settings_, form_, out_);
    start.WriteStartLine(*root.node);
    if (!Enter(root, 1, {}, std::string(TreeWalk::StartFolderName(settings_, root.node->Name()))))
      return false;
    while (!frames_.empty()) {
      if (Stopped() || !Step()) return false;
    }
    start.LeaveStartFolder(*root.node);
    return true;
  }

 private:
  // A folder whose list is being written.
  struct Frame {
    Frame(StreamFolder& streamed, const StreamWalker& walker, int32_t list_level,
          const OpenBranches& open, std::string list_path)
        : folder(streamed),
          level(list_level),
          open_branches(open),
          path(std::move(list_path)),
          walk(walker.settings_, walker.form_, walker.out_, open_branches, path),
          link(&streamed.node->FirstChild),
          lists(list_level <= walker.settings_.MaxLevel) {}

    StreamFolder& folder;
    int32_t level;  // of the list's entries
    OpenBranches open_branches;
    std::string path;
    TreeWalk walk;        // at the list's level, path and open branches
    TreeNode** link;      // the place that holds the next entry to write
    bool lists;           // the list is within MaxLevel
    size_t next_dir = 0;  // the place in folder.subfolders of the next folder not yet passed
  };

  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

  // Starts the list of a folder that is listed or done.
  bool Enter(StreamFolder& folder, int32_t level, const OpenBranches& open, std::string path) {
    Frame& frame = frames_.emplace_back(folder, *this, level, open, std::move(path));
    return Settle(frame, frame.link, 0);
  }

  // Writes the next entry of the innermost list, or leaves its folder at the end of the list.
  bool Step() {
    Frame& frame = frames_.back();
    TreeNode* node = frame.lists ? *frame.link : nullptr;
    if (node == nullptr) return Leave();
    if (!node->IsDir) {
      if (!Settle(frame, &node->NextSibling, frame.next_dir)) return false;
      frame.walk.WriteLine(*node, frame.level);
      frame.link = &node->NextSibling;
      return true;
    }
    const size_t place = PlaceOfNextDir(frame);
    StreamFolder& folder = *frame.folder.subfolders[place];
    if (!Settle(frame, &node->NextSibling, place + 1)) return false;
    if (totals_) {
      if (stream_.Await(folder, kFolderDone) == 0) return false;
      FolderStream::SettleTotals(folder);
    }
    frame.walk.WriteLine(*node, frame.level);
    frame.link = &node->NextSibling;
    if (frame.level + 1 > settings_.MaxLevel) {
      // Not entered: released with its parent.
      frame.walk.LeaveLine(*node, frame.level);
      frame.next_dir = place + 1;
      return true;
    }
    if (stream_.Await(folder, kFolderListed | kFolderDone) == 0) return false;
    OpenBranches below = frame.open_branches;
    if (node->NextSibling != nullptr) below.set(frame.level);
    std::string path = frame.path;
    path.append(node->Name()).push_back(kPathDelimiter);
    return Enter(folder, frame.level + 1, below, std::move(path));
  }

  // The end of a list: its folder is left once done, and released.
  bool Leave() {
    StreamFolder& folder = frames_.back().folder;
    if (stream_.Await(folder, kFolderDone) == 0) return false;
    FolderStream::SettleTotals(folder);
    frames_.pop_back();
    if (frames_.empty()) return true;
    Frame& parent = frames_.back();
    parent.walk.LeaveLine(*folder.node, parent.level);
    parent.folder.subfolders[parent.next_dir++].reset();
    return true;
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
  ReportForm& form_;
  ResultWriter& out_;
  const bool totals_;         // folder lines wait for their folder's total
  std::deque<Frame> frames_;  // the folders the walk is in, the innermost last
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
                ReportForm& form, ResultWriter& out) {
  return StreamWalker(stream, settings, stop, form, out).Run();
}

}  // namespace kesh
