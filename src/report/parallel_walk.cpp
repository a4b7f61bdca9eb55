#include "report/parallel_walk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/thread_group.h"
#include "report/tree_walk.h"
#include "report/walk_step.h"

namespace kesh {

namespace {

// Runs are cut to about this many per thread, and no longer than kLongestRun lines, so the runs
// waiting to be written take little memory.
constexpr uint64_t kRunsPerThread = 16;
constexpr uint64_t kLongestRun = 512;
// Formatted runs waiting for the writer, per formatting thread. Runs are finished out of order
// but written in order, so every formatter that finishes past the run the writer waits for takes
// up room: with two per thread the formatters of a million-line list stood idle half the time
// behind the slowest run. Eight short runs each keep them busy in less memory than two long ones
// (T1's flat list: formatting and writing 65 ms before, 32 ms now; peak 109 MiB before, 99 now).
constexpr size_t kWaitingPerThread = 8;

// A step of the walk with the number of its first line (the HTML page's rows take their class
// from it) and the lines it writes.
struct Run {
  WalkStep step;
  int64_t first_line;
  uint64_t lines = 0;
};

using Counts = std::unordered_map<const TreeNode*, uint64_t>;

// A folder counted, and planned when large, on one thread, with its place in the walk: the level
// of its list, the open branches above it and the folder path of its list.
struct SharedFolder {
  const TreeNode* node;
  int32_t level;
  OpenBranches open_branches;
  std::string path;
  size_t part = 0;  // the counts it went into
};

// The lines the walk writes for each entry and everything below it, counted once for the whole
// tree and kept for the folders. The folders are shared out among threads threads: the start
// folder's subfolders, or where those are too few to share out (one of them may hold most of the
// tree), the subfolders below them, level after level. Each thread counts the folders it takes
// into counts of its own, which the planning of those folders reads in turn; the folders above
// the shared ones are then counted from their children's counts.
class LineCounts {
 public:
  LineCounts(const ReportSettings& settings, const TreeNode& root, int threads)
      : settings_(settings) {
    total_ = TreeWalk::Lists(settings, root) ? 1 : 0;
    const std::string start_path(TreeWalk::StartFolderName(settings, root.Name()));
    for (const TreeNode* child = root.FirstChild; child != nullptr; child = child->NextSibling) {
      if (child->IsDir) {
        shared_.push_back({child, 1, {}, start_path});
      } else if (TreeWalk::Lists(settings, *child)) {
        ++total_;
      }
    }
    const std::vector<const TreeNode*> top = Nodes(shared_);
    Share(kFoldersPerThread * static_cast<size_t>(threads));
    parts_.resize(static_cast<size_t>(threads));
    ForEachShared(threads, [this](size_t i, size_t thread) {
      shared_[i].part = thread;
      Count(*shared_[i].node, shared_[i].level, parts_[thread]);
    });
    for (const SharedFolder& folder : shared_) top_.emplace(folder.node, Of(folder));
    // Children were shared out after their parents: counted backwards, each folder above the
    // shared ones finds its subfolders counted.
    for (auto above = above_.rbegin(); above != above_.rend(); ++above) CountAbove(**above);
    for (const TreeNode* folder : top) total_ += top_.at(folder);
  }

  uint64_t total() const { return total_; }
  const std::vector<SharedFolder>& shared() const { return shared_; }
  uint64_t Of(const SharedFolder& folder) const { return PartOf(folder).at(folder.node); }
  // The counts of the folders below a shared one, itself included.
  const Counts& PartOf(const SharedFolder& folder) const { return parts_[folder.part]; }
  // The counts of the shared folders and of the folders above them.
  const Counts& top() const { return top_; }

  // Calls each(i, thread) for the index i of every shared folder, on threads threads (thread
  // 0 is the calling one).
  template <typename Each>
  void ForEachShared(int threads, const Each& each) const {
    std::atomic<size_t> next{0};
    const auto take_some = [&](size_t thread) {
      for (size_t i = next++; i < shared_.size(); i = next++) each(i, thread);
    };
    ThreadGroup helpers;
    helpers.Start(threads - 1, [&](int i) { take_some(static_cast<size_t>(i)); });
    take_some(0);
    helpers.Join();
  }

 private:
  // Folders to share out among the threads, per thread.
  static constexpr size_t kFoldersPerThread = 32;

  static std::vector<const TreeNode*> Nodes(const std::vector<SharedFolder>& folders) {
    std::vector<const TreeNode*> nodes;
    for (const SharedFolder& folder : folders) nodes.push_back(folder.node);
    return nodes;
  }

  // Shares out at least enough folders (when the tree has that many): the start folder's, or
  // their subfolders in their place, level after level; the folders replaced by their subfolders
  // go to above_.
  void Share(size_t enough) {
    bool deeper = true;
    while (shared_.size() < enough && deeper) {
      deeper = false;
      std::vector<SharedFolder> next;
      for (SharedFolder& folder : shared_) {
        if (!HasSubfolders(*folder.node) || folder.level + 1 > settings_.MaxLevel) {
          next.push_back(std::move(folder));
          continue;
        }
        above_.push_back(folder.node);
        deeper = true;
        const OpenBranches below =
            OpenBranchesBelow(*folder.node, folder.level, folder.open_branches);
        const std::string inner = PathBelow(folder.path, *folder.node);
        for (const TreeNode* child = folder.node->FirstChild; child != nullptr;
             child = child->NextSibling) {
          if (child->IsDir) next.push_back({child, folder.level + 1, below, inner});
        }
      }
      shared_ = std::move(next);
    }
  }

  static bool HasSubfolders(const TreeNode& folder) {
    for (const TreeNode* child = folder.FirstChild; child != nullptr; child = child->NextSibling)
      if (child->IsDir) return true;
    return false;
  }

  // A folder above the shared ones, whose subfolders are counted.
  void CountAbove(const TreeNode& folder) {
    uint64_t lines = TreeWalk::Lists(settings_, folder) ? 1 : 0;
    for (const TreeNode* child = folder.FirstChild; child != nullptr; child = child->NextSibling)
      lines += child->IsDir ? top_.at(child) : (TreeWalk::Lists(settings_, *child) ? 1 : 0);
    top_.emplace(&folder, lines);
  }

  uint64_t Count(const TreeNode& node, int32_t level, Counts& counts) const {
    uint64_t lines = TreeWalk::Lists(settings_, node) ? 1 : 0;
    if (!node.IsDir) return lines;
    if (level + 1 <= settings_.MaxLevel) {
      for (const TreeNode* child = node.FirstChild; child != nullptr; child = child->NextSibling)
        lines += Count(*child, level + 1, counts);
    }
    counts.emplace(&node, lines);
    return lines;
  }

  const ReportSettings& settings_;
  std::vector<SharedFolder> shared_;
  std::vector<const TreeNode*> above_;  // in the order they were shared out
  std::vector<Counts> parts_;           // per thread
  Counts top_;
  uint64_t total_ = 0;
};

// Runs planned ahead for the content of large shared folders, their lines numbered from 0.
using PlannedContent = std::unordered_map<const TreeNode*, std::vector<Run>>;

// Cuts a stretch of the walk into runs of about run_lines lines each, with the folders' line
// counts from counts. A large folder found in planned has its content's runs put in its place.
class Planner {
 public:
  Planner(const ReportSettings& settings, const Counts& counts, uint64_t run_lines,
          PlannedContent* planned = nullptr)
      : settings_(settings), counts_(counts), run_lines_(run_lines), planned_(planned) {}

  // The whole walk: the start folder's line, its list and its leaving.
  std::vector<Run> Plan(const TreeNode& root) {
    int64_t line = 1;
    runs_.push_back({{StepKind::kStartLine, &root, 0, 0, {}, {}}, line});
    if (TreeWalk::ListsStartFolder(settings_, root)) ++line;
    PlanList(root.FirstChild, 1, {}, std::string(TreeWalk::StartFolderName(settings_, root.Name())),
             line);
    runs_.push_back({{StepKind::kLeaveStart, &root, 0, 0, {}, {}}, line});
    return std::move(runs_);
  }

  // What lies below a shared folder, its first line numbered 0.
  std::vector<Run> PlanContent(const SharedFolder& folder) {
    int64_t line = 0;
    PlanList(folder.node->FirstChild, folder.level + 1,
             OpenBranchesBelow(*folder.node, folder.level, folder.open_branches),
             PathBelow(folder.path, *folder.node), line);
    return std::move(runs_);
  }

 private:
  std::vector<Run>* PlannedFor(const TreeNode& folder) {
    if (planned_ == nullptr) return nullptr;
    const auto found = planned_->find(&folder);
    return found == planned_->end() ? nullptr : &found->second;
  }

  uint64_t LinesOf(const TreeNode& node) const {
    if (!node.IsDir) return TreeWalk::Lists(settings_, node) ? 1 : 0;
    return counts_.at(&node);
  }

  void PlanList(const TreeNode* list, int32_t level, const OpenBranches& open_branches,
                const std::string& path, int64_t& line) {
    if (level > settings_.MaxLevel) return;
    Run run{{StepKind::kList, nullptr, 0, level, open_branches, path}, line};
    const auto flush = [&] {
      if (run.step.count > 0) runs_.push_back(run);
      run.step.first = nullptr;
      run.step.count = 0;
      run.lines = 0;
    };
    for (const TreeNode* node = list; node != nullptr; node = node->NextSibling) {
      const uint64_t lines = LinesOf(*node);
      if (node->IsDir && lines > run_lines_) {
        // A large folder: its line alone, then its content in runs of their own.
        flush();
        const bool listed = TreeWalk::Lists(settings_, *node);
        runs_.push_back(
            {{StepKind::kLine, node, 0, level, open_branches, path}, line, listed ? 1u : 0u});
        if (listed) ++line;
        if (std::vector<Run>* planned = PlannedFor(*node)) {
          for (Run& inner : *planned) {
            inner.first_line += line;
            runs_.push_back(std::move(inner));
          }
          line += static_cast<int64_t>(lines - (listed ? 1 : 0));
        } else {
          PlanList(node->FirstChild, level + 1, OpenBranchesBelow(*node, level, open_branches),
                   PathBelow(path, *node), line);
        }
        runs_.push_back({{StepKind::kLeave, node, 0, level, open_branches, path}, line});
        continue;
      }
      if (run.step.count == 0) {
        run.step.first = node;
        run.first_line = line;
      }
      ++run.step.count;
      run.lines += lines;
      line += static_cast<int64_t>(lines);
      if (run.lines >= run_lines_) flush();
    }
    flush();
  }

  const ReportSettings& settings_;
  const Counts& counts_;
  const uint64_t run_lines_;
  PlannedContent* planned_;
  std::vector<Run> runs_;
};

// The runs formatted on worker threads and written, in order, on the calling thread.
class RunWriter {
 public:
  RunWriter(const ReportSettings& settings, const FormMaker& make_form, std::vector<Run> runs,
            int threads)
      : settings_(settings),
        make_form_(make_form),
        runs_(std::move(runs)),
        done_(runs_.size()),
        texts_(runs_.size()),
        waiting_(kWaitingPerThread * static_cast<size_t>(std::max(threads - 1, 1))) {
    // The calling thread writes; the others format (one at least).
    workers_.Start(std::max(threads - 1, 1), [this](int) { Format(); });
  }

  // Whether any thread formats: none when the system started none.
  bool formats() const { return workers_.size() > 0; }

  ~RunWriter() {
    {
      const std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    room_.notify_all();
  }

  // Each run written makes room for one more. The formatters that wait for room are woken once
  // there is room for half the runs that may wait, all of them with work to do, rather than one
  // for every run; and the buffer of a run written goes back to them, so no thread frees it and
  // none faults in a new one. False when the stop came before the last run was written.
  bool WriteAll(ResultWriter& out, const std::atomic<bool>& stop) {
    const size_t batch = std::max<size_t>(waiting_ / 2, 1);
    for (size_t i = 0; i < runs_.size(); ++i) {
      if (stop.load(std::memory_order_relaxed)) return false;
      std::string text;
      {
        std::unique_lock lock(mutex_);
        awaited_ = i;
        formatted_.wait(lock, [&] { return done_[i] || failure_; });
        if (failure_) std::rethrow_exception(failure_);
        text = std::move(texts_[i]);
      }
      out.AppendBlock(text);
      // The buffer goes back before the next run is awaited: held on to while the formatters
      // take new ones, it would leave the memory of the runs in pieces that none could reuse.
      bool wake;
      {
        const std::lock_guard lock(mutex_);
        // As many spare buffers as formatters at most: more would only hold memory.
        if (spare_.size() < static_cast<size_t>(workers_.size())) {
          text.clear();
          spare_.push_back(std::move(text));
        }
        ++written_;
        wake = written_ + waiting_ == next_ + batch;
      }
      if (wake) room_.notify_all();
    }
    return true;
  }

 private:
  void Format() {
    std::string text;
    for (;;) {
      size_t i;
      {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] {
          return cancelled_ || next_ >= runs_.size() || next_ < written_ + waiting_;
        });
        if (cancelled_ || next_ >= runs_.size()) return;
        i = next_++;
        if (!spare_.empty()) {
          text = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      std::exception_ptr failure;
      try {
        text = FormatRun(runs_[i], std::move(text));
      } catch (...) {
        failure = std::current_exception();
      }
      bool awaited;
      {
        const std::lock_guard lock(mutex_);
        texts_[i] = std::move(text);
        text = std::string();
        done_[i] = true;
        if (failure && !failure_) failure_ = failure;
        awaited = i == awaited_ || failure;
      }
      // The writer waits for one run only; another run's end does not concern it.
      if (awaited) formatted_.notify_one();
    }
  }

  // Formats the run into buffer, emptied and reused.
  std::string FormatRun(const Run& run, std::string buffer) {
    const std::unique_ptr<ReportForm> form = make_form_(run.first_line);
    ResultWriter text = ResultWriter::InMemory();
    text.buffer().swap(buffer);
    // Room for the lines at the length of the lines so far, so the buffer grows at most once.
    const uint64_t lines_so_far = lines_formatted_.load(std::memory_order_relaxed);
    if (lines_so_far > 0) {
      const uint64_t per_line = bytes_formatted_.load(std::memory_order_relaxed) / lines_so_far;
      text.buffer().reserve(run.lines * (per_line + per_line / 8 + 1));
    }
    WriteStep(settings_, *form, text, run.step);
    lines_formatted_.fetch_add(run.lines, std::memory_order_relaxed);
    bytes_formatted_.fetch_add(text.buffer().size(), std::memory_order_relaxed);
    return text.TakeBuffer();
  }

  const ReportSettings& settings_;
  const FormMaker& make_form_;
  const std::vector<Run> runs_;
  std::mutex mutex_;
  std::condition_variable formatted_;  // the writer waits here for the run it writes next
  std::condition_variable room_;       // formatters wait here for room among the waiting runs
  std::vector<bool> done_;
  std::vector<std::string> texts_;
  std::vector<std::string> spare_;  // buffers of runs written, for the next runs
  const size_t waiting_;
  size_t next_ = 0;     // the next run to format
  size_t written_ = 0;  // the runs written so far
  size_t awaited_ = 0;  // the run the writer waits for, or writes
  std::atomic<uint64_t> lines_formatted_{0};
  std::atomic<uint64_t> bytes_formatted_{0};
  bool cancelled_ = false;
  std::exception_ptr failure_;
  ThreadGroup workers_;  // last: they stop before anything they use goes
};

void WalkOnOneThread(const TreeNode* root, const ReportSettings& settings,
                     const FormMaker& make_form, ResultWriter& out) {
  const std::unique_ptr<ReportForm> form = make_form(1);
  TreeWalk(settings, *form, out).WriteStartFolder(*root);
}

}  // namespace

bool WalkTreeInParallel(const TreeNode* root, const ReportSettings& settings,
                        const std::atomic<bool>& stop, const FormMaker& make_form,
                        ResultWriter& out, int threads, const WalkCuts& cuts) {
  if (stop.load()) return false;
  if (root == nullptr) return true;
  // A large tree is cut into runs also for one thread (one formats while the caller writes),
  // so that a stop can end its writing.
  threads = std::max(threads, 1);
  const LineCounts counts(settings, *root, threads);
  const uint64_t lines = counts.total();
  if (lines < cuts.parallel_from) {
    WalkOnOneThread(root, settings, make_form, out);
    return true;
  }
  const uint64_t run_lines =
      std::max(cuts.smallest_run,
               std::min(kLongestRun, lines / (kRunsPerThread * static_cast<uint64_t>(threads))));
  // The content of each large shared folder is planned on the threads, with the counts it went
  // into; the walk above them is planned around those runs.
  const std::vector<SharedFolder>& shared = counts.shared();
  std::vector<std::vector<Run>> contents(shared.size());
  counts.ForEachShared(threads, [&](size_t i, size_t) {
    if (counts.Of(shared[i]) > run_lines)
      contents[i] = Planner(settings, counts.PartOf(shared[i]), run_lines).PlanContent(shared[i]);
  });
  PlannedContent planned;
  for (size_t i = 0; i < shared.size(); ++i) {
    if (counts.Of(shared[i]) > run_lines) planned.emplace(shared[i].node, std::move(contents[i]));
  }
  RunWriter writer(settings, make_form,
                   Planner(settings, counts.top(), run_lines, &planned).Plan(*root), threads);
  if (!writer.formats()) {
    WalkOnOneThread(root, settings, make_form, out);
    return true;
  }
  return writer.WriteAll(out, stop);
}

}  // namespace kesh
