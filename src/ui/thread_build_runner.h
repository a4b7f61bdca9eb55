// Runs a build on a worker thread and reports it back on the window's thread.
//
// The worker calls Build::Run; its phase changes, its scan progress (the latest count, at most a
// few times a second) and its end are posted to the window object's event queue, where the
// listener hears them in that order, each followed by after_report (the window shows the model's
// new state). The worker touches nothing but the build and the stop flag. The scan may list
// folders on threads of its own; it tells of them one at a time, so the observer here needs no
// lock of its own.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "window/build_runner.h"

namespace kesh {

class ThreadBuildRunner : public BuildRunner {
 public:
  ThreadBuildRunner(QObject& window, std::function<void()> after_report);
  // Waits for a build that still runs.
  ~ThreadBuildRunner() override;
  ThreadBuildRunner(const ThreadBuildRunner&) = delete;
  ThreadBuildRunner& operator=(const ThreadBuildRunner&) = delete;

  void Start(Build& build, const std::atomic<bool>& stop, BuildListener& listener) override;
  void WaitForEnd() override;

  // Runs on the thread that lists a folder, at every folder the scan is about to list (tests hold
  // a scan there). Set it while no build runs.
  void SetWorkerFolderHook(std::function<void()> hook) { folder_hook_ = std::move(hook); }

  // The shortest time between two progress reports.
  static constexpr std::chrono::milliseconds kProgressInterval{200};

 private:
  class WorkerObserver;

  // Runs report on the window thread, then after_report.
  void Post(std::function<void()> report);
  void Join();

  QObject& window_;
  std::function<void()> after_report_;
  std::function<void()> folder_hook_;
  std::thread worker_;
};

}  // namespace kesh
