// The folder that the end-to-end tests build reports of, on either system, the program run on it,
// and the lines they expect. KESH_BINARY names the program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/report_lines.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {

// The folder Work below dir, holding a.txt (10 bytes), b.txt (20), Docs/c.doc (30), Src/main.c
// (40) and Src/Lib/x.h (50), everything last written at kStamp; names joined with separator.
// Returns the path of Work.
inline std::string MakeWorkedExample(const TempDir& dir, char separator) {
  const auto path = [&](std::string relative) {
    for (char& c : relative)
      if (c == '/') c = separator;
    return dir / relative;
  };
  MakeFile(path("Work/a.txt"), 10);
  MakeFile(path("Work/b.txt"), 20);
  MakeFile(path("Work/Docs/c.doc"), 30);
  MakeFile(path("Work/Src/main.c"), 40);
  MakeFile(path("Work/Src/Lib/x.h"), 50);
  for (const char* folder : {"Work/Docs", "Work/Src/Lib", "Work/Src", "Work"})
    SetMtime(path(folder));
  return path("Work");
}

// The program run on the worked example: Run starts it with env_ set over the test's
// environment; Build writes a report of Work into out_ with the file prefix ">" and the
// --set values given, and returns its bytes.
class WorkedExampleTest : public ::testing::Test {
 protected:
  explicit WorkedExampleTest(char separator)
      : work_(MakeWorkedExample(dir_, separator)), out_(dir_ / "out.txt") {}

  ProgramResult Run(std::vector<std::string> args, ProgramOptions options = {}) {
    options.env.insert(options.env.begin(), env_.begin(), env_.end());
    return RunProgram(KESH_BINARY, args, options);
  }

  // tail follows the folder (the depth).
  std::string Build(const std::vector<std::string>& sets, std::vector<std::string> tail = {}) {
    std::vector<std::string> args = {"--build", "--set", "FilePref=>"};
    for (const std::string& set : sets) args.insert(args.end(), {"--set", set});
    args.insert(args.end(), {"-o", out_, work_});
    args.insert(args.end(), tail.begin(), tail.end());
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return ReadFile(out_);
  }

  TempDir dir_;
  const std::string work_;
  const std::string out_;
  std::vector<std::pair<std::string, std::string>> env_;  // set over the test's for every run
};

// The tree of the worked example with the file prefix ">", its first line the start folder (with
// its delimiter): in ASCII branches, or in the box-drawing branches of code page 866.
inline std::string WorkedExampleTree(const std::string& start_folder, bool boxes) {
  if (!boxes) {
    return Crlf({start_folder, "|--->a.txt", "|--->b.txt", "|---Docs", "|   `--->c.doc", "`---Src",
                 "    |--->main.c", "    `---Lib", "        `--->x.h"});
  }
  const std::string tee = "\xC3\xC4\xC4\xC4", last = "\xC0\xC4\xC4\xC4", bar = "\xB3   ";
  return Crlf({start_folder, tee + ">a.txt", tee + ">b.txt", tee + "Docs", bar + last + ">c.doc",
               last + "Src", "    " + tee + ">main.c", "    " + last + "Lib",
               "        " + last + ">x.h"});
}

}  // namespace kesh::test_support
