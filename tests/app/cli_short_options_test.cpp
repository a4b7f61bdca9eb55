// End-to-end: exclude masks and the short options of the command line, on real folders.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_lines.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

// Builds reports of one small folder tree on standard output and checks what exclude masks and
// short options do to them. Run() puts the common arguments around those of a test, and Report()
// adds the check that the run succeeded. The mask tests compare with lines written out in full,
// while the short options are compared with a second run that uses the equivalent --set values.
class CliFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes all differ, so a folder's total tells which files were counted in it.
    MakeFile(dir_ / "W/README", 10);
    MakeFile(dir_ / "W/a.tmp", 5);
    MakeFile(dir_ / "W/.hidden", 3);
    MakeFile(dir_ / "W/Фото.jpg", 20);
    MakeFile(dir_ / "W/.git/objects/pack", 100);
    MakeFile(dir_ / "W/node_modules/pkg/index.js", 1000);
    MakeFile(dir_ / "W/src/main.c", 40);
    MakeFile(dir_ / "W/src/b.tmp", 7);
    work_ = dir_ / "W";
    // Run() names this stylesheet in every build, so the HTML reports do not depend on one from
    // elsewhere.
    WriteFile(dir_ / "s.css", "");
  }

  // A build of the work folder to standard output (a pipe); the run.
  ProgramResult Run(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--build", "--set", "StylesFile=" + (dir_ / "s.css")};
    // Placed after the common arguments and before the output and the folder, in the order given,
    // on which the cases with a repeated setting rely.
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-o", "-", work_});
    ProgramOptions in_utc;
    // SetUp() makes no "config" folder, so the builds start without stored settings.
    in_utc.env = {{"TZ", "UTC"}, {"XDG_CONFIG_HOME", dir_ / "config"}};
    return RunProgram(KESH_BINARY, args, in_utc);
  }

  std::string Report(const std::vector<std::string>& options) {
    const ProgramResult result = Run(options);
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a string.
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  TempDir dir_;
  std::string work_;
};

TEST_F(CliFilters, ExcludedFoldersAreNotListedNorCountedAndExcludedFilesAreLeftOut) {
  const std::vector<std::string> sizes = {
      "--set", "ResultType=1",      "--set", "ShowInfoCTime=0,2",
      "--set", "ShowInfoMTime=0,3", "--set", "ShowInfoAttr=0,4",
      "--set", "CodePage=2",        "--set", "ExcludeMask=.git;NODE_MODULES;*.tmp"};
  const std::string w = work_;
  // The total is 10 + 3 + 20 + 40 = 73: .git, node_modules and both .tmp files are missing from
  // it, and src counts 40, not 47. NODE_MODULES matches the folder in lower case, so masks ignore
  // case.
  EXPECT_EQ(Report(sizes), Crlf({w + "/;73", w + "/.hidden;3", w + "/README;10", w + "/Фото.jpg;20",
                                 w + "/src;40", w + "/src/main.c;40"}));
  // The mask ".*" takes out names that begin with a dot, here .hidden and .git, and leaves names
  // with a dot further on, such as a.tmp.
  EXPECT_EQ(Report({"--set", "ExcludeMask=src;.*"}),
            Crlf({w + "/", "|---a.tmp", "|---README", "|---" + ToCodePage("Фото.jpg"),
                  "`---node_modules", "    `---pkg", "        `---index.js"}));
}

TEST_F(CliFilters, AnInvalidExcludeMaskFailsBeforeTheResultFileIsTouched) {
  const std::string out = dir_ / "out.txt";
  WriteFile(out, "old content");
  const ProgramResult result =
      RunProgram(KESH_BINARY, {"--build", "--set", "ExcludeMask=.git;[a", "-o", out, work_});
  EXPECT_EQ(result.status, 1);
  // The position counts within the mask "[a" and lies just past its two characters. Counted in the
  // whole list it would be above 5, the length of ".git;".
  EXPECT_NE(result.err.find("'[a' is an invalid mask at (3)"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(out), "old content");
}

TEST_F(CliFilters, ShortOptionsGiveTheReportsOfTheirSetValues) {
  struct Case {
    std::vector<std::string> base;  // what the short option changes
    std::vector<std::string> short_form;
    // Empty when the short form should end up with the same report as the base alone.
    std::vector<std::string> set_form;
  };
  // A base for options that return to the tree or go on to another form; over the default tree,
  // --tree would change nothing.
  const std::vector<std::string> flat = {"--set", "ResultType=1"};
  const std::vector<std::string> no_hidden = {"--set", "SkipHidden=1"};
  // Links counted once and disk usage show only in sizes, so their cases need a report that has
  // them.
  const std::vector<std::string> sizes = {"--set", "ResultType=1", "--set", "ShowInfoSize=1,1"};
  // A second link of a file, for the links counted once.
  ASSERT_EQ(::link((dir_ / "W/README").c_str(), (dir_ / "W/src/README").c_str()), 0);
  const Case cases[] = {
      {{}, {"--flat"}, {"--set", "ResultType=1"}},
      {{}, {"--html"}, {"--set", "ResultType=2"}},
      {{}, {"--json"}, {"--set", "ResultType=3"}},
      {sizes, {"--links-once"}, {"--set", "LinksOnce=1"}},
      {sizes, {"--disk-usage"}, {"--set", "DiskUsage=1"}},
      {flat, {"--tree"}, {"--set", "ResultType=0"}},
      {flat, {"--catalog"}, {"--set", "ResultType=2", "--set", "HtmlCatalog=1"}},
      {{}, {"-L", "1"}, {"--set", "MaxLevel=1"}},
      {{}, {"-L1"}, {"--set", "MaxLevel=1"}},
      {{}, {"-P", "*.C;*.jpg"}, {"--set", "FileMask=*.C;*.jpg"}},
      {{}, {"-I", "src;.*"}, {"--set", "ExcludeMask=src;.*"}},
      {{}, {"-Isrc"}, {"--set", "ExcludeMask=src"}},
      {{}, {"--utf8"}, {"--set", "CodePage=2"}},
      {no_hidden, {"-a"}, {"--set", "SkipHidden=0"}},
      // In the order given, mixed with --set: a later one wins.
      {flat, {"--tree", "--set", "ResultType=1"}, {}},
      {{},
       {"--set", "ResultType=2", "--tree", "-L", "3", "--set", "MaxLevel=1"},
       {"--set", "MaxLevel=1"}},
  };
  for (const Case& c : cases) {
    const std::string what = c.short_form.front() + " " + c.short_form.back();
    std::vector<std::string> short_args = c.base;
    short_args.insert(short_args.end(), c.short_form.begin(), c.short_form.end());
    std::vector<std::string> set_args = c.base;
    set_args.insert(set_args.end(), c.set_form.begin(), c.set_form.end());
    const std::string report = Report(short_args);
    EXPECT_EQ(report, Report(set_args)) << what;
    // Two equal reports would also result if both forms were ignored, so the report must differ
    // from the base as well.
    if (!c.set_form.empty()) {
      EXPECT_NE(report, Report(c.base)) << what << " changes nothing";
    }
  }
}

TEST_F(CliFilters, AShortOptionWithoutItsValueIsAUsageError) {
  // The option is the last argument, so nothing follows that could be taken for its value.
  for (const char* option : {"-L", "-P", "-I"}) {
    const ProgramResult result = RunProgram(KESH_BINARY, {"--build", option});
    EXPECT_EQ(result.status, 2) << option;
    EXPECT_NE(result.err.find(std::string("у параметра ") + option + " нет значения"),
              std::string::npos)
        << result.err;
  }
  // An option for the form of a report is refused when presets are listed and nothing is built.
  EXPECT_EQ(RunProgram(KESH_BINARY, {"--list-presets", "--tree"}).status, 2);
}

}  // namespace
}  // namespace kesh::test_support
