// Running a prepared build away from the window's state.
//
// The window model prepares a build on the window thread, turns the window busy and hands the
// build to a runner. The runner calls Build::Run (the window's view does so on a worker thread)
// and passes what happens back to the window thread, in this order: phase changes and scan
// progress, then BuildEnded once. Nothing of the window model is touched from the worker: only
// the stop flag, which the window sets and the scan and the writing read.
#pragma once

#include <atomic>
#include <cstdint>

#include "report/build_command.h"

namespace kesh {

// What the window hears of a running build, always on the window thread.
class BuildListener {
 public:
  virtual void BuildPhaseChanged(BuildPhase phase) = 0;
  // The number of entries the scan has found so far; passing the latest a few times a second is
  // enough.
  virtual void BuildProgress(uint64_t entries) = 0;
  // Run has returned (the files are closed); the last call for a build.
  virtual void BuildEnded(BuildOutcome outcome) = 0;

 protected:
  ~BuildListener() = default;
};

class BuildRunner {
 public:
  virtual ~BuildRunner() = default;
  // Runs build.Run with the stop flag; build, stop and listener stay valid until BuildEnded.
  virtual void Start(Build& build, const std::atomic<bool>& stop, BuildListener& listener) = 0;
  // Returns once the started build's Run has returned (the window is closing). BuildEnded may
  // still follow, or not.
  virtual void WaitForEnd() = 0;
};

// Runs the build inline, inside Start, reporting every phase and every folder at once.
class SyncBuildRunner : public BuildRunner {
 public:
  void Start(Build& build, const std::atomic<bool>& stop, BuildListener& listener) override;
  void WaitForEnd() override {}
};

}  // namespace kesh
