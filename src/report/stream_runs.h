// The runs of a streamed report (stream_walk.h), formatted on worker threads and written in
// order by the thread that adds them.
//
// A run is a stretch of the walk that is settled, a few hundred lines, in steps: consecutive
// entries of one list, each with everything below it (a folder whose whole subtree is scanned),
// a folder's line alone, or a folder's leaving, each step with the walk's state where it starts
// (as the runs of parallel_walk.h, which write the same bytes). The walk adds the runs in walk
// order; workers format them, any order, each run by a form of its own; Add writes the runs
// formatted at the head and, while too many wait, waits for the first. A run carries the folders
// whose last line it writes: they are released once it is written (freed on a thread of its own, so
// that the writer does not wait for the allocator's locks), so the memory of what is written goes
// as the output grows. The stop flag is read before each run is written.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/thread_group.h"
#include "report/parallel_walk.h"
#include "report/report_form.h"
#include "report/result_writer.h"
#include "report/walk_step.h"
#include "tree/folder_stream.h"
#include "tree/report_settings.h"

namespace kesh {

struct StreamRun {
  std::vector<WalkStep> steps;
  int64_t first_line = 1;
  uint64_t lines = 0;
  std::vector<std::unique_ptr<StreamFolder>> released;  // once the run is written
  std::string text;
  bool formatted = false;
};

class StreamRuns {
 public:
  // formatters: the worker threads (at least one is asked for; with none started, Add formats).
  StreamRuns(const ReportSettings& settings, const FormMaker& make_form, ResultWriter& out,
             const std::atomic<bool>& stop, int formatters);
  ~StreamRuns();
  StreamRuns(const StreamRuns&) = delete;
  StreamRuns& operator=(const StreamRuns&) = delete;

  // Adds the next run; false when a stop came before a run was written. Raises WriteError from
  // the writer and the failure of a formatter.
  bool Add(StreamRun run);
  // Writes every run added; false on a stop.
  bool Finish();
  // Ends the formatting: each worker finishes the run it formats and stops. Called before the
  // folders the runs point into may go, whatever ended the walk.
  void Cancel();

 private:
  // Writes the runs at the head that are formatted; waits for the head while at least waiting
  // runs are there.
  bool WriteHead(size_t waiting);
  void FormatLoop();
  // Frees the folders written, on one thread: freed on many at once, they would wait for each
  // other's locks of the allocator.
  void FreeLoop();
  void FormatRun(StreamRun& run) const;

  const ReportSettings& settings_;
  const FormMaker& make_form_;
  ResultWriter& out_;
  const std::atomic<bool>& stop_;
  size_t most_waiting_ = 1;
  int formatters_ = 0;        // threads that format (none: Add formats)
  bool frees_apart_ = false;  // a thread of its own frees the folders written
  std::mutex mutex_;
  std::condition_variable work_;                        // formatters wait here for a run
  std::condition_variable formatted_;                   // the writer waits here for the head
  std::condition_variable freeing_;                     // the freeing thread waits here for folders
  std::deque<StreamRun> runs_;                          // added and not yet written
  std::vector<std::unique_ptr<StreamFolder>> to_free_;  // written, for a formatter to free
  uint64_t head_ = 0;                                   // the number of runs_.front()
  uint64_t next_ = 0;                                   // the number of the next run to format
  bool cancelled_ = false;
  std::exception_ptr failure_;
  ThreadGroup workers_;  // last: they stop before anything they use goes
};

}  // namespace kesh
