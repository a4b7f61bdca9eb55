// The work pool's pieces: a piece that fails (out of memory) does not end the program on the
// worker that ran it, and reaches the caller once every piece has ended.
#include "tree/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>

namespace kesh {
namespace {

TEST(WorkPoolThreadsTest, AFailedPieceReachesTheCallerAfterEveryPiece) {
  WorkPool pool(4);
  std::atomic<size_t> done{0};
  const auto run = [&] {
    pool.ForEachChunk(1000, 10, [&](size_t begin, size_t end) {
      done += end - begin;
      if (begin == 500) throw std::bad_alloc();
    });
  };
  pool.Push([&](int) { EXPECT_THROW(run(), std::bad_alloc); });
  pool.Run();
  EXPECT_EQ(done, 1000u);
  // The pool goes on working.
  pool.Push([&](int) { pool.ForEachChunk(100, 10, [&](size_t b, size_t e) { done += e - b; }); });
  pool.Run();
  EXPECT_EQ(done, 1100u);
}

}  // namespace
}  // namespace kesh
