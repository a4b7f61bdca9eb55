// Threads started as far as the system lets them be: a thread that cannot be started (no memory
// left for its stack, the user's limit of processes reached) is no failure here. The group holds
// the threads it got, maybe none, and the caller's own thread is always there to do the work the
// others did not take, so a build goes on with fewer threads rather than ending. Under a limit of
// the address space, no more are started than it has room for (thread_room.h).
//
// What a thread's body throws (out of memory) is kept, and raised again by Join on the thread
// that waits for the group; the destructor joins the threads and drops what they threw.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kesh {

class ThreadGroup {
 public:
  ThreadGroup() = default;
  ~ThreadGroup();
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // Starts body(1), body(2), ... up to body(count) on threads of their own, and stops at the first
  // thread the system refuses. Returns how many run now.
  int Start(int count, const std::function<void(int number)>& body);
  int size() const { return static_cast<int>(threads_.size()); }

  // Waits for every thread, then raises the first exception a body threw.
  void Join();

 private:
  void JoinAll();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::exception_ptr failure_;
};

}  // namespace kesh
