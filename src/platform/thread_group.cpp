/*
 * Runs one body on several threads and carries the first exception back to the waiting thread: a
 * throwing body stores it in failure_ under mutex_, and Join reads it once all threads are joined.
 */
#include "platform/thread_group.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/thread_room.h"

namespace kesh {

ThreadGroup::~ThreadGroup() { JoinAll(); }

int ThreadGroup::Start(int count, const std::function<void(int number)>& body) {
  count = ThreadsWithRoom(count);
  try {
    threads_.reserve(threads_.size() + static_cast<size_t>(std::max(count, 0)));
    for (int number = 1; number <= count; ++number) {
      // The body is captured by copy, because the threads may outlive the caller's function
      // object.
      threads_.emplace_back([this, body, number] {
        try {
          body(number);
        } catch (...) {
          const std::lock_guard lock(mutex_);
          if (!failure_) failure_ = std::current_exception();
        }
      });
    }
  } catch (const std::system_error&) {
    // No more threads: those started do the work.
  } catch (const std::bad_alloc&) {
  }
  return size();
}

void ThreadGroup::JoinAll() {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void ThreadGroup::Join() {
  JoinAll();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace kesh
