// A fixed pool of threads for the parallel scan.
//
// Tasks wait on one locked stack and are taken newest first, so the pool goes down into a folder
// tree before it goes wide, and the folders waiting for their turn stay few. The thread that
// calls Run is one of the workers (number 0); the others are started once, with the pool, and
// back off (a short spin, then sleep) while there is nothing to do. Run returns when every task
// pushed so far, and every task those pushed, has finished. A task gets the number of the worker
// that runs it, so it can use that worker's own buffers and arena. Workers the system does not
// start leave the pool smaller (down to the calling thread alone); threads() tells how many it has.
// A failure in a piece of ForEachChunk is raised on its caller once every piece has ended.
//
// A task pushed with an order key waits apart and is taken in key order (the smallest first)
// once no task of the stack is left: the scan of a streamed report keys its folders by their place
// in walk order, so that the folder the report waits for is listed first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/thread_group.h"

namespace kesh {

class WorkPool {
 public:
  using Task = std::function<void(int worker)>;

  explicit WorkPool(int threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int threads() const { return workers_.size() + 1; }

  // Adds a task; any thread may push, tasks included.
  void Push(Task task);
  // Adds a task taken after the stack's, in the order of key (bytes compared).
  void Push(Task task, std::string key);
  // Runs tasks on the calling thread as worker 0 until no task is left or running.
  void Run();
  // Runs fn(begin, end) over [0, count) in pieces of at most chunk, on the calling thread (as
  // worker) and on whichever workers are free; returns when every piece is done.
  void ForEachChunk(size_t count, size_t chunk,
                    const std::function<void(size_t begin, size_t end)>& fn);

 private:
  struct Ordered {
    std::string key;
    Task task;
  };

  // Takes the newest task, waiting for one; false when the pool closes, or (for the caller of Run,
  // not a worker) when every task has finished.
  bool Take(Task& task, bool is_worker);
  // The heap's order: the smallest key on top.
  static bool LaterKey(const Ordered& a, const Ordered& b);
  void Finished();
  void WorkerLoop(int worker);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> stack_;
  std::vector<Ordered> ordered_;    // a heap, the smallest key on top
  std::atomic<size_t> stacked_{0};  // tasks waiting, for idle workers to look at without the lock
  size_t unfinished_ = 0;           // pushed and not yet finished
  bool closing_ = false;
  ThreadGroup workers_;
};

}  // namespace kesh
