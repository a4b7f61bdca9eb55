/*
 * Passes runs from the walk's thread to the formatters and back: Add queues a run, FormatLoop
 * takes runs by number and fills in their text, and WriteHead writes from the front of the queue,
 * so the output keeps the walk's order whichever run is ready first. mutex_ guards the queue, the
 * counters and the cancel flag, while formatting, writing and freeing folders happen outside it.
 * The first exception of a formatter is kept and rethrown on the writing thread.
 */
#include "report/stream_runs.h"

#include <algorithm>
#include <utility>

namespace kesh {

namespace {

// Formatted runs waiting for the writer, per formatter.
constexpr size_t kWaitingPerFormatter = 4;

}  // namespace

StreamRuns::StreamRuns(const ReportSettings& settings, const FormMaker& make_form,
                       ResultWriter& out, const std::atomic<bool>& stop, int formatters)
    : settings_(settings), make_form_(make_form), out_(out), stop_(stop) {
  // The last thread frees; where it did not start, the writer frees.
  const int count = std::max(formatters, 1) + 1;
  const int started = workers_.Start(count, [this, count](int number) {
    if (number == count) {
      FreeLoop();
    } else {
      FormatLoop();
    }
  });
  frees_apart_ = started == count;
  // With 4 formatters asked for, 5 threads started give 4 formatters and a limit of 16 waiting
  // runs; if only 3 start, all 3 format and the limit is 12.
  formatters_ = frees_apart_ ? started - 1 : started;
  most_waiting_ = kWaitingPerFormatter * static_cast<size_t>(std::max(formatters_, 1));
}

StreamRuns::~StreamRuns() { Cancel(); }

void StreamRuns::Cancel() {
  {
    // Set under the lock so that a worker between its check and its sleep cannot miss the notify.
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  work_.notify_all();
  freeing_.notify_all();
  try {
    workers_.Join();
  } catch (...) {
    // A formatter's failure is kept in failure_ already, and raised where the runs are written.
  }
}

bool StreamRuns::Add(StreamRun run) {
  if (formatters_ == 0) FormatRun(run);
  {
    const std::lock_guard lock(mutex_);
    run.formatted = formatters_ == 0;
    runs_.push_back(std::move(run));
  }
  work_.notify_one();
  return WriteHead(most_waiting_);
}

// With a limit of 1 any unwritten run counts as too many, so this returns true only once the queue
// is empty.
bool StreamRuns::Finish() { return WriteHead(1); }

bool StreamRuns::WriteHead(size_t waiting) {
  for (;;) {
    StreamRun head;
    {
      std::unique_lock lock(mutex_);
      if (runs_.empty() || (!runs_.front().formatted && runs_.size() < waiting)) return true;
      formatted_.wait(lock, [&] { return runs_.front().formatted || failure_; });
      if (failure_) std::rethrow_exception(failure_);
      head = std::move(runs_.front());
      runs_.pop_front();
      ++head_;
    }
    if (stop_.load(std::memory_order_relaxed)) return false;
    out_.AppendBlock(head.text);
    // The folders it wrote last are freed on a thread of their own, not by the writer.
    if (!head.released.empty() && frees_apart_) {
      {
        const std::lock_guard lock(mutex_);
        for (std::unique_ptr<StreamFolder>& folder : head.released)
          to_free_.push_back(std::move(folder));
      }
      freeing_.notify_one();
    }
  }
}

void StreamRuns::FreeLoop() {
  std::vector<std::unique_ptr<StreamFolder>> to_free;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      freeing_.wait(lock, [&] { return cancelled_ || !to_free_.empty(); });
      if (cancelled_) return;
      to_free.swap(to_free_);
    }
    to_free.clear();
  }
}

void StreamRuns::FormatLoop() {
  for (;;) {
    StreamRun* run;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [&] { return cancelled_ || next_ < head_ + runs_.size(); });
      if (cancelled_) return;
      // With head_ 5 and next_ 7 this is runs_[2]. The pointer holds without the lock, since a
      // deque keeps its other elements in place over push_back and pop_front, and a run is popped
      // only once formatted.
      run = &runs_[next_ - head_];
      ++next_;
    }
    std::exception_ptr failure;
    try {
      FormatRun(*run);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      run->formatted = true;
      if (failure && !failure_) failure_ = failure;
      // The writer waits only for the head, so a run further back wakes it just on a failure.
      if (run != &runs_.front() && !failure) continue;
    }
    formatted_.notify_one();
  }
}

void StreamRuns::FormatRun(StreamRun& run) const {
  const std::unique_ptr<ReportForm> form = make_form_(run.first_line);
  ResultWriter text = ResultWriter::InMemory();
  for (const WalkStep& step : run.steps) WriteStep(settings_, *form, text, step);
  run.text = text.TakeBuffer();
}

}  // namespace kesh
