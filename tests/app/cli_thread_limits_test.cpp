// End-to-end: the kesharborix binary under the system's limits, which keep threads from starting
// and descriptors from opening. Whatever the threads asked for and the limit, the report is the
// one a single thread writes without any limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

const std::string kBinary = KESH_BINARY;
constexpr int kOtherUser = 65534;

// The sanitizers' shadow memory does not fit into a limited address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

class CliThreadLimits : public ::testing::Test {
 protected:
  // 25,550 lines: enough for the writing to be shared among threads too.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    ASSERT_EQ(::chmod(dir_->path().c_str(), 0755), 0);
    for (int i = 0; i < 50; ++i) {
      for (int j = 0; j < 10; ++j) {
        const std::string folder =
            *dir_ / ("Work/d" + std::to_string(i) + "/e" + std::to_string(j));
        for (int k = 0; k < 50; ++k) MakeFile(folder + "/f" + std::to_string(k), k);
      }
    }
    expected_ = new ProgramResult(Run("exec \"$0\" \"$@\"", "1"));
  }
  static void TearDownTestSuite() {
    delete expected_;
    delete dir_;
  }

  static ProgramResult Run(const std::string& script, const std::string& threads, int uid = -1) {
    ProgramOptions options;
    options.env = {{"TZ", "UTC"},
                   {"LC_ALL", "C.UTF-8"},
                   {"XDG_CONFIG_HOME", *dir_ / "config"},
                   {"KESH_THREADS", threads}};
    options.uid = uid;
    return RunProgram(
        "/bin/bash",
        {"-c", script, kBinary, "--build", "--set", "ShowInfoSize=0,1", "-o", "-", *dir_ / "Work"},
        options);
  }

  static TempDir* dir_;
  static ProgramResult* expected_;
};

TempDir* CliThreadLimits::dir_ = nullptr;
ProgramResult* CliThreadLimits::expected_ = nullptr;

TEST_F(CliThreadLimits, TheReportIsTheSameUnderAnyLimit) {
  ASSERT_EQ(expected_->status, 0) << expected_->err;
  ASSERT_EQ(expected_->out.size() > 25000 * 10, true);
  const struct {
    const char* limit;
    const char* threads;
    bool as_other_user;  // root is not held to a limit of processes
  } cases[] = {
      {"ulimit -n 16", "15", false},     {"ulimit -n 40", "64", false},
      {"ulimit -v 200000", "64", false}, {"ulimit -v 120000", "", false},
      {"ulimit -u 4", "64", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + ", KESH_THREADS=" + c.threads);
    if (kSanitized && std::string(c.limit).starts_with("ulimit -v")) continue;
    if (c.as_other_user && ::geteuid() != 0) continue;
    const ProgramResult run = Run(std::string(c.limit) + " && exec \"$0\" \"$@\"", c.threads,
                                  c.as_other_user ? kOtherUser : -1);
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 500);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected_->out) << run.out.size() << " bytes";
  }
}

}  // namespace
}  // namespace kesh::test_support
