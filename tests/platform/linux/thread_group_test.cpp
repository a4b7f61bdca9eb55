// Threads started as far as the system lets: every one it gets runs its body once, what a body
// throws reaches the thread that joins, and a limit that refuses threads is no crash.
#include "platform/thread_group.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace kesh {
namespace {

// The sanitizers' shadow memory does not fit into a limited address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(ThreadGroupTest, EveryThreadRunsItsBodyOnceAndFailuresReachTheJoin) {
  std::vector<std::atomic<int>> runs(9);
  ThreadGroup group;
  ASSERT_EQ(group.Start(8, [&](int number) { ++runs[number]; }), 8);
  group.Join();
  EXPECT_EQ(runs[0], 0);
  for (int number = 1; number <= 8; ++number) EXPECT_EQ(runs[number], 1) << number;

  ThreadGroup failing;
  std::atomic<int> finished{0};
  failing.Start(4, [&](int number) {
    ++finished;
    if (number % 2 == 0) throw std::runtime_error("no memory");
  });
  EXPECT_THROW(failing.Join(), std::runtime_error);
  EXPECT_EQ(finished, 4);
}

TEST(ThreadGroupTest, ALimitOfTheAddressSpaceLeavesRoomForTheWork) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need the whole address space";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{200 << 20, 200 << 20};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    std::atomic<int> ran{0};
    ThreadGroup group;
    const int started = group.Start(1000, [&](int) { ++ran; });
    group.Join();
    // Room is left for the work: 50 MB it then takes.
    std::vector<char> work(50 << 20, 'x');
    ::_exit(started > 0 && started < 1000 && ran == started && work.back() == 'x' ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kesh
