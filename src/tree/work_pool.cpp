/*
 * Runs tasks on a fixed set of threads that share a stack and a heap ordered by key, both under
 * one mutex. Push adds a task and counts it in unfinished_, Take hands it out, and Finished counts
 * it off once it has run; Run returns when that count is zero. ForEachChunk builds on this: it
 * pushes helper tasks that claim pieces from a shared counter, and works beside them.
 */
#include "tree/work_pool.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <thread>

namespace kesh {

namespace {

// How many times an idle worker looks for work before it sleeps.
constexpr int kSpins = 64;

// Pieces of one ForEachChunk, claimed one at a time by whoever runs them.
struct Pieces {
  size_t count;
  size_t chunk;
  size_t total;
  // The caller's function, which may be gone when a late helper starts; by then next has reached
  // count, so RunSome returns without using it.
  const std::function<void(size_t, size_t)>* fn;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::mutex mutex;
  std::exception_ptr failure;

  void RunSome() {
    for (;;) {
      const size_t begin = next.fetch_add(chunk);
      if (begin >= count) return;
      try {
        (*fn)(begin, std::min(begin + chunk, count));
      } catch (...) {
        const std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
      }
      // Counted after a failure too, or ForEachChunk would wait forever. The release makes the
      // piece's writes and its failure visible to the acquire load there.
      done.fetch_add(1, std::memory_order_release);
    }
  }
};

}  // namespace

bool WorkPool::LaterKey(const Ordered& a, const Ordered& b) { return a.key > b.key; }

WorkPool::WorkPool(int threads) {
  workers_.Start(threads - 1, [this](int worker) { WorkerLoop(worker); });
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  // workers_, the last member, is the first to go: it waits for the workers to end.
}

void WorkPool::Push(Task task) {
  {
    const std::lock_guard lock(mutex_);
    stack_.push_back(std::move(task));
    // Counted at the push: a task that pushes others is itself still unfinished, so the count
    // cannot touch zero in between.
    ++unfinished_;
    stacked_.store(stack_.size() + ordered_.size(), std::memory_order_relaxed);
  }
  wake_.notify_one();
}

void WorkPool::Push(Task task, std::string key) {
  {
    const std::lock_guard lock(mutex_);
    ordered_.push_back({std::move(key), std::move(task)});
    std::push_heap(ordered_.begin(), ordered_.end(), LaterKey);
    ++unfinished_;
    stacked_.store(stack_.size() + ordered_.size(), std::memory_order_relaxed);
  }
  wake_.notify_one();
}

bool WorkPool::Take(Task& task, bool is_worker) {
  for (int spin = 0;; ++spin) {
    if (spin < kSpins && stacked_.load(std::memory_order_relaxed) == 0) {
      std::this_thread::yield();
      continue;
    }
    std::unique_lock lock(mutex_);
    const auto ready = [&] {
      return !stack_.empty() || !ordered_.empty() || closing_ || (!is_worker && unfinished_ == 0);
    };
    if (spin >= kSpins) wake_.wait(lock, ready);
    if (!stack_.empty()) {
      task = std::move(stack_.back());
      stack_.pop_back();
      stacked_.store(stack_.size() + ordered_.size(), std::memory_order_relaxed);
      return true;
    }
    if (!ordered_.empty()) {
      std::pop_heap(ordered_.begin(), ordered_.end(), LaterKey);
      task = std::move(ordered_.back().task);
      ordered_.pop_back();
      stacked_.store(stack_.size() + ordered_.size(), std::memory_order_relaxed);
      return true;
    }
    // Both queues are empty here: either no more is to come, or another thread took the task and
    // the search goes on.
    if (ready()) return false;
  }
}

void WorkPool::Finished() {
  bool all_done;
  {
    const std::lock_guard lock(mutex_);
    all_done = --unfinished_ == 0;
  }
  // Workers and the caller of Run sleep on the same condition, so waking just one might miss the
  // caller.
  if (all_done) wake_.notify_all();
}

void WorkPool::WorkerLoop(int worker) {
  Task task;
  while (Take(task, /*is_worker=*/true)) {
    task(worker);
    // What the task captured is released before it counts as finished, and so before Run can
    // return.
    task = nullptr;
    Finished();
  }
}

void WorkPool::Run() {
  Task task;
  while (Take(task, /*is_worker=*/false)) {
    task(0);
    task = nullptr;
    Finished();
  }
}

void WorkPool::ForEachChunk(size_t count, size_t chunk,
                            const std::function<void(size_t begin, size_t end)>& fn) {
  auto pieces = std::make_shared<Pieces>();
  pieces->count = count;
  pieces->chunk = std::max<size_t>(chunk, 1);
  // Rounded up: 10 items in chunks of 4 make 3 pieces, [0, 4), [4, 8) and [8, 10).
  pieces->total = (count + pieces->chunk - 1) / pieces->chunk;
  pieces->fn = &fn;
  // The caller takes a piece itself, so one helper fewer than pieces is enough.
  const size_t helpers =
      std::min<size_t>(workers_.size(), pieces->total > 0 ? pieces->total - 1 : 0);
  for (size_t i = 0; i < helpers; ++i) Push([pieces](int) { pieces->RunSome(); });
  pieces->RunSome();
  // The pieces others claimed are under way; they end soon.
  while (pieces->done.load(std::memory_order_acquire) < pieces->total) std::this_thread::yield();
  if (pieces->failure) std::rethrow_exception(pieces->failure);
}

}  // namespace kesh
