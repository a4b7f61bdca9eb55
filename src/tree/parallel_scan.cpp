#include "tree/parallel_scan.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/folder_open.h"
#include "platform/open_file_limit.h"
#include "platform/paths.h"
#include "platform/unique_fd.h"
#include "tree/folder_path_open.h"
#include "tree/folder_stream.h"
#include "tree/work_pool.h"

namespace kesh {

namespace {

// A folder with more entries than this has their facts read in pieces of kPiece, by any worker.
constexpr size_t kSplitAt = 4096;
constexpr size_t kPiece = 1024;

// Descriptors the scan leaves to everything else (standard streams, the result file, the style
// sheet, libraries), and those every worker may need at once (its folder, two while it opens a
// folder from the start folder).
constexpr int kReservedDescriptors = 16;
constexpr int kDescriptorsPerWorker = 3;

// How many folder descriptors may be kept open for subfolders at once.
int DescriptorBudget(int threads) {
  const long budget = static_cast<long>(OpenFileLimit()) - kReservedDescriptors -
                      kDescriptorsPerWorker * static_cast<long>(threads);
  return budget > 0 ? static_cast<int>(budget) : 0;
}

// A folder's descriptor, kept while subfolders of it still have to be opened.
class HeldFolder {
 public:
  HeldFolder(UniqueFd fd, std::atomic<int>& held) : fd_(std::move(fd)), held_(held) {}
  ~HeldFolder() { held_.fetch_sub(1, std::memory_order_relaxed); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  int fd() const { return fd_.get(); }

 private:
  UniqueFd fd_;
  std::atomic<int>& held_;
};

struct FolderTask {
  TreeNode* node;
  FolderTask* parent;                      // none for the start folder
  std::shared_ptr<const HeldFolder> from;  // the parent, while held; else opened from the start
  std::string path;                        // the folder's path, with its trailing "/"
  int level;
  StreamFolder* streamed = nullptr;  // the folder's place in the stream, when the scan streams
  std::string walk_order{};          // its place in walk order (the pool's key), when it streams
  std::atomic<int> unfinished{1};    // its own listing, and each subfolder not yet placed
  Listing listing{};
};

class ParallelScan {
 public:
  ParallelScan(const ListingRules& rules, const std::atomic<bool>& stop, ScanObserver& observer,
               int threads, int deepest_level, int start_fd, const std::string& start_path,
               Tree& tree, FolderStream* stream)
      : rules_(rules),
        stop_(stop),
        observer_(observer),
        deepest_level_(deepest_level),
        start_fd_(start_fd),
        start_path_(start_path),
        tree_(tree),
        stream_(stream),
        pool_(threads) {
    // As many readers and descriptors as the workers the pool got.
    budget_ = DescriptorBudget(pool_.threads());
    readers_.reserve(static_cast<size_t>(pool_.threads()));
    for (int i = 0; i < pool_.threads(); ++i) readers_.emplace_back(rules);
  }

  ParallelScanCounts Run(TreeNode* root) {
    auto* task = new FolderTask{root, nullptr, nullptr, start_path_, 0};
    if (stream_ != nullptr) task->streamed = &stream_->root();
    pool_.Push([this, task](int worker) { Guarded(task, worker); });
    pool_.Run();
    if (failure_) std::rethrow_exception(failure_);
    return {entries_.load(), folders_.load()};
  }

 private:
  // A failure in a task (out of memory) stops the scan and is raised once it has ended.
  void Guarded(FolderTask* task, int worker) {
    try {
      List(task, worker);
    } catch (...) {
      const std::lock_guard lock(observer_mutex_);
      if (!failure_) failure_ = std::current_exception();
      failed_.store(true);
    }
  }

  bool Stopped() const {
    return stop_.load(std::memory_order_relaxed) || failed_.load(std::memory_order_relaxed) ||
           (stream_ != nullptr && stream_->abandoned());
  }

  void List(FolderTask* task, int worker) {
    if (stream_ != nullptr) {
      stream_->Throttle();
      stream_->Started(*task->streamed);
    }
    if (task->level > deepest_level_) return PartDone(task);
    if (Stopped()) {
      if (stream_ != nullptr) stream_->Cut();
      return PartDone(task);
    }
    UniqueFd owned;
    int fd = start_fd_;
    if (task->level > 0) {
      int error = 0;
      owned = Open(*task, error);
      if (!owned) {
        task->node->SetReadError(error);
        TellUnreadable(task->path, error);
        return PartDone(task);
      }
      fd = owned.get();
    }
    TellFolder(task->path);

    FolderReader& reader = readers_[worker];
    const size_t count = reader.ReadNames(fd);
    if (count >= kSplitAt && pool_.threads() > 1) {
      pool_.ForEachChunk(count, kPiece,
                         [&](size_t begin, size_t end) { reader.ReadFacts(fd, begin, end); });
    } else {
      reader.ReadFacts(fd, 0, count);
    }
    Listing& listing = task->listing;
    NodeArena& arena = stream_ != nullptr ? task->streamed->entries : tree_.arena(worker);
    if (stream_ != nullptr) {
      const size_t facts = rules_.needs.facts ? sizeof(EntryFacts) + alignof(EntryFacts) : 0;
      arena.Reserve(count, reader.names_size() + count * facts);
    }
    entries_.fetch_add(reader.Collect(arena, listing), std::memory_order_relaxed);
    CheckSearchable(rules_, fd, listing);
    if (listing.error() != 0) {
      task->node->SetReadError(listing.error());
      TellUnreadable(task->path, listing.error());
    }

    const bool descend = listing.facts_error != EACCES && task->level < deepest_level_;
    if (stream_ != nullptr) stream_->Listed(*task->streamed, listing);
    const size_t subfolders =
        stream_ != nullptr ? task->streamed->subfolders.size() : listing.dirs.size();
    if (descend && subfolders > 0) {
      std::shared_ptr<const HeldFolder> held;
      if (owned && KeepOpen()) held = std::make_shared<HeldFolder>(std::move(owned), held_);
      for (size_t i = 0; i < subfolders; ++i) {
        StreamFolder* streamed = stream_ != nullptr ? task->streamed->subfolders[i].get() : nullptr;
        TreeNode* node = streamed != nullptr ? streamed->node : listing.dirs[i].node;
        std::string path = task->path;
        path.append(node->Name()).push_back(kPathDelimiter);
        auto* child = new FolderTask{node, task, held, std::move(path), task->level + 1, streamed};
        task->unfinished.fetch_add(1, std::memory_order_relaxed);
        auto run = [this, child](int next_worker) { Guarded(child, next_worker); };
        if (streamed == nullptr) {
          pool_.Push(std::move(run));
          continue;
        }
        // Its parent's key and its place among its parent's subfolders, in four bytes that order
        // as the number: the keys order as the walk goes.
        child->walk_order = task->walk_order;
        for (int shift = 24; shift >= 0; shift -= 8)
          child->walk_order.push_back(static_cast<char>((i >> shift) & 0xFF));
        pool_.Push(std::move(run), child->walk_order);
      }
    }
    if (stream_ != nullptr && !descend) {
      // Left unlisted, as the tree has them; the writer must not wait for them.
      for (const std::unique_ptr<StreamFolder>& sub : task->streamed->subfolders)
        stream_->Done(*sub);
    }
    owned.Reset(-1);
    PartDone(task);
  }

  // Takes a place in the budget of kept descriptors, when there is one.
  bool KeepOpen() {
    if (held_.fetch_add(1, std::memory_order_relaxed) < budget_) return true;
    held_.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }

  // Opens the task's folder from its parent where that is held, else from the start folder.
  UniqueFd Open(FolderTask& task, int& error) {
    const std::shared_ptr<const HeldFolder> from = std::move(task.from);
    if (from) {
      const size_t name_end = task.path.size() - 1;
      const size_t name_begin = task.path.rfind(kPathDelimiter, name_end - 1) + 1;
      const std::string name = task.path.substr(name_begin, name_end - name_begin);
      UniqueFd fd(OpenSubfolder(from->fd(), name.c_str()));
      error = errno;
      if (fd || !IsOutOfDescriptors(error)) return fd;
    }
    UniqueFd fd(OpenFolderBelow(start_fd_, std::string_view(task.path).substr(start_path_.size())));
    if (!fd) error = errno;
    return fd;
  }

  // One part of the task is done; the worker that finishes its last part places the folder, and
  // so on up the tree.
  void PartDone(FolderTask* task) {
    while (task != nullptr && task->unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      if (stream_ != nullptr) {
        stream_->Done(*task->streamed);
      } else {
        PlaceListing(rules_.settings, task->listing, *task->node);
      }
      FolderTask* parent = task->parent;
      delete task;
      task = parent;
    }
  }

  void TellFolder(std::string_view path) {
    const uint64_t folders = folders_.fetch_add(1, std::memory_order_relaxed) + 1;
    const std::lock_guard lock(observer_mutex_);
    observer_.OnFolder(path, entries_.load(std::memory_order_relaxed), folders);
  }

  void TellUnreadable(std::string_view path, int error) {
    const std::lock_guard lock(observer_mutex_);
    observer_.OnUnreadable(path, error);
  }

  const ListingRules& rules_;
  const std::atomic<bool>& stop_;
  ScanObserver& observer_;
  const int deepest_level_;
  const int start_fd_;
  const std::string& start_path_;
  Tree& tree_;
  FolderStream* const stream_;
  int budget_ = 0;
  std::atomic<int> held_{0};  // folder descriptors kept for subfolders
  std::atomic<uint64_t> entries_{0};
  std::atomic<uint64_t> folders_{0};
  std::atomic<bool> failed_{false};
  std::exception_ptr failure_;
  std::mutex observer_mutex_;
  std::vector<FolderReader> readers_;
  WorkPool pool_;  // last: its workers stop before anything they use goes
};

}  // namespace

int ScanThreadsWithinOpenFiles(int threads) {
  const long limit = static_cast<long>(OpenFileLimit());
  const long fit = limit > 0 ? (limit - kReservedDescriptors) / kDescriptorsPerWorker : threads;
  return static_cast<int>(std::clamp<long>(fit, 1, std::max(threads, 1)));
}

ParallelScanCounts ScanInParallel(const ListingRules& rules, const std::atomic<bool>& stop,
                                  ScanObserver& observer, int threads, int deepest_level,
                                  int start_fd, const std::string& start_path, Tree& tree,
                                  TreeNode* root, FolderStream* stream) {
  return ParallelScan(rules, stop, observer, threads, deepest_level, start_fd, start_path, tree,
                      stream)
      .Run(root);
}

}  // namespace kesh
