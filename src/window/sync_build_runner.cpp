#include "window/build_runner.h"

namespace kesh {

namespace {

// Passes the build's reports straight to the listener: they come on the window thread already.
class ForwardingObserver : public BuildObserver {
 public:
  explicit ForwardingObserver(BuildListener& listener) : listener_(listener) {}
  void OnPhase(BuildPhase phase) override { listener_.BuildPhaseChanged(phase); }
  void OnFolder(std::string_view, uint64_t entries, uint64_t) override {
    listener_.BuildProgress(entries);
  }

 private:
  BuildListener& listener_;
};

}  // namespace

void SyncBuildRunner::Start(Build& build, const std::atomic<bool>& stop, BuildListener& listener) {
  ForwardingObserver observer(listener);
  const BuildOutcome outcome = build.Run(stop, observer);
  listener.BuildEnded(outcome);  // may release the build: nothing of it is touched afterwards
}

}  // namespace kesh
