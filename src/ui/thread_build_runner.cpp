/*
 * The worker does not call the listener itself: the observer's reports and the final one go
 * through Post, which queues them for the window's thread. One worker is held at a time, and Join
 * is where the destructor, a new start and the end report wait for it.
 */
#include "ui/thread_build_runner.h"

#include <QMetaObject>

namespace kesh {

class ThreadBuildRunner::WorkerObserver : public BuildObserver {
 public:
  WorkerObserver(ThreadBuildRunner& runner, BuildListener& listener)
      : runner_(runner), listener_(listener) {}

  void OnPhase(BuildPhase phase) override {
    runner_.Post([listener = &listener_, phase] { listener->BuildPhaseChanged(phase); });
  }

  void OnFolder(std::string_view, uint64_t entries, uint64_t) override {
    const auto now = std::chrono::steady_clock::now();
    // Folders arriving at 0, 50 and 210 ms report at 0 and 210; the count between is dropped, not
    // queued.
    if (now >= next_progress_) {
      next_progress_ = now + kProgressInterval;
      runner_.Post([listener = &listener_, entries] { listener->BuildProgress(entries); });
    }
    if (runner_.folder_hook_) runner_.folder_hook_();
  }

 private:
  ThreadBuildRunner& runner_;
  BuildListener& listener_;
  std::chrono::steady_clock::time_point next_progress_;  // the first folder reports at once
};

ThreadBuildRunner::ThreadBuildRunner(QObject& window, std::function<void()> after_report)
    : window_(window), after_report_(std::move(after_report)) {}

ThreadBuildRunner::~ThreadBuildRunner() { Join(); }

void ThreadBuildRunner::Post(std::function<void()> report) {
  // A report still queued when the window object goes away is dropped with it.
  QMetaObject::invokeMethod(
      &window_,
      [this, report = std::move(report)] {
        report();
        if (after_report_) after_report_();
      },
      Qt::QueuedConnection);
}

void ThreadBuildRunner::Join() {
  if (worker_.joinable()) worker_.join();
}

void ThreadBuildRunner::Start(Build& build, const std::atomic<bool>& stop,
                              BuildListener& listener) {
  // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
  // worker is waited for first.
  Join();
  worker_ = std::thread([this, &build, &stop, &listener] {
    WorkerObserver observer(*this, listener);
    const BuildOutcome outcome = build.Run(stop, observer);
    Post([this, &listener, outcome] {
      Join();  // the worker has nothing left to do but return
      listener.BuildEnded(outcome);
    });
  });
}

// The worker's last reports may still be queued on return; the window's event loop delivers them
// later.
void ThreadBuildRunner::WaitForEnd() { Join(); }

}  // namespace kesh
