/*
 * Runs real programs to check that captured output is returned only after a timely, successful
 * exit, and that a detached start reports a program that cannot run.
 */
#include "platform/linux/child_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace kesh {
namespace {

using namespace std::chrono_literals;

TEST(CaptureOutputTest, GivesTheOutputOfAProgramThatSucceeds) {
  struct Case {
    std::vector<std::string> argv;
    std::optional<std::string> expected;
  };
  // In the second case the word after the script becomes $0 and the last one $1. It comes back
  // with $HOME unexpanded, since arguments reach the program as they are.
  const Case cases[] = {
      {{"sh", "-c", "printf 'a\\nb'"}, "a\nb"},
      {{"sh", "-c", "echo not this >&2; printf '%s' \"$1\"", "sh", "-x $HOME"}, "-x $HOME"},
      // Standard input is empty, not the caller's.
      {{"sh", "-c", "cat"}, ""},
      {{"sh", "-c", "printf partial; exit 3"}, std::nullopt},
      {{"kesh-no-such-program"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The last case has no arguments, and back() on an empty vector is undefined.
    SCOPED_TRACE(c.argv.empty() ? "" : c.argv.back());
    EXPECT_EQ(CaptureOutput(c.argv, 10s), c.expected);
  }
}

TEST(CaptureOutputTest, AProgramThatDoesNotEndInTimeGivesNothing) {
  EXPECT_EQ(CaptureOutput({"sleep", "100"}, 100ms), std::nullopt);
  // A process it started keeps the output open: it is killed with it.
  EXPECT_EQ(CaptureOutput({"sh", "-c", "sleep 100 & echo started"}, 100ms), std::nullopt);
}

TEST(StartDetachedTest, FailsWhenTheProgramCannotBeStarted) {
  const test_support::TempDir temp;
  const std::string no_interpreter = temp / "broken";
  // The file exists, but the kernel cannot execute it without its interpreter.
  test_support::WriteProgram(no_interpreter, "#!/kesh/no/such/interpreter\n");
  EXPECT_FALSE(StartDetached({no_interpreter}));
  EXPECT_FALSE(StartDetached({"kesh-no-such-program"}));
  EXPECT_FALSE(StartDetached({}));
}

}  // namespace
}  // namespace kesh
