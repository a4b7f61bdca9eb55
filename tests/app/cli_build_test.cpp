// End-to-end: the kesharborix binary run on real folders, whole result files compared.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/worked_example.h"
#include "support/report_lines.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

const std::string kBinary = KESH_BINARY;
// The modification time expected in the rows; its text depends on the time zone and locale that
// the fixture sets.
constexpr const char* kDate = "04.03.2021 05:06:07";

class CliBuild : public WorkedExampleTest {
 protected:
  // The environment is pinned because the reports depend on it: TZ and LC_ALL decide how times are
  // written, and a configuration folder inside the test's own folder keeps the tester's saved
  // settings out of the builds.
  CliBuild() : WorkedExampleTest('/') {
    env_ = {{"TZ", "UTC"}, {"LC_ALL", "ru_RU.UTF-8"}, {"XDG_CONFIG_HOME", dir_ / "config"}};
  }
};

// The same tree is expected in two drawings; CodePage=1 alone is enough to switch from one to the
// other.
TEST_F(CliBuild, TreeInBothBranchStyles) {
  EXPECT_EQ(Build({}), WorkedExampleTree(work_ + "/", false));
  EXPECT_EQ(Build({"CodePage=1"}), WorkedExampleTree(work_ + "/", true));
}

TEST_F(CliBuild, FlatListWithHeaderInEachQuoteMode) {
  // The first number of a ShowInfo value switches its column, 0 hiding it; the second ones follow
  // the column order of name 0, size 1, creation 2, modification 3 and attributes 4.
  const std::vector<std::string> columns = {"ResultType=1", "ShowHeaders=1", "ShowInfoCTime=0,2",
                                            "ShowInfoAttr=0,4"};
  // Only names are ever quoted in the rows, sizes and dates staying bare in each mode. A folder's
  // size is the sum of the files below it: Src has 40 + 50 = 90, and the start folder 10 + 20 + 30
  // + 90 = 150.
  const auto rows = [&](const std::string& q) {
    const std::string d = std::string(";") + kDate;
    return Crlf({q + work_ + "/" + q + ";150" + d, q + work_ + "/a.txt" + q + ";10" + d,
                 q + work_ + "/b.txt" + q + ";20" + d, q + work_ + "/Docs" + q + ";30" + d,
                 q + work_ + "/Docs/c.doc" + q + ";30" + d, q + work_ + "/Src" + q + ";90" + d,
                 q + work_ + "/Src/main.c" + q + ";40" + d, q + work_ + "/Src/Lib" + q + ";50" + d,
                 q + work_ + "/Src/Lib/x.h" + q + ";50" + d});
  };
  struct Case {
    const char* quotes;
    std::string header;
    std::string value_quote;
  };
  // Mode 0 quotes nothing, mode 1 the headings except the name's, mode 2 all headings and the
  // names in the rows.
  const Case cases[] = {
      {"QuotedInfo=0", "Название;Размер (б);Время изменения", ""},
      {"QuotedInfo=1", "Название;\"Размер (б)\";\"Время изменения\"", ""},
      {"QuotedInfo=2", "\"Название\";\"Размер (б)\";\"Время изменения\"", "\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sets = columns;
    sets.push_back(c.quotes);
    // Only the header goes through ToCodePage, since the Cyrillic text is there; the rows hold
    // paths, digits and dates.
    EXPECT_EQ(Build(sets), ToCodePage(c.header + "\r\n") + rows(c.value_quote)) << c.quotes;
  }
}

TEST_F(CliBuild, HtmlPageWithTitlesAndStyleSheet) {
  WriteFile(dir_ / "style.css", "td { color: red; }\r\ntr.odd { }");
  // Both names typed in double quotes; an extension holding "htm" in any case asks nothing.
  const std::string page = dir_ / "page.xHtMl";
  const ProgramResult result =
      Run({"--build", "--set", "ResultType=2", "--set",
           "StylesFile=\"" + (dir_ / "style.css") + "\"", "--set", "ShowHeaders=1", "--set",
           "ShowInfoCTime=0,2", "--set", "MaxLevel=1", "-o", "\"" + page + "\"", work_});
  ASSERT_EQ(result.status, 0) << result.err;
  // A question about the extension would have been written to standard error, so its emptiness
  // shows that none was asked.
  EXPECT_EQ(result.err, "");
  const std::string head =
      "<html>\r\n<head>\r\n<title>KeshArborix HTML-результат</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
      "<meta name=\"GENERATOR\" content=\"KeshArborix\">\r\n<style type=\"text/css\">\r\n<!--\r\n";
  // Counted in the one-byte code page: the nine Cyrillic letters of the title take one byte each,
  // where UTF-8 would need two and give 222.
  EXPECT_EQ(ToCodePage(head).size(), 213u);
  const std::string cells = std::string("</td><td>") + kDate + "</td><td>";
  // The rows alternate between odd and even, beginning with odd for the start folder. MaxLevel=1
  // hides the contents of Docs and Src but not their sizes: Src still shows 90, the 40 of main.c
  // and the 50 of Lib/x.h.
  const std::string expected =
      head + "td { color: red; }\r\ntr.odd { }\r\n-->\r\n</style>\r\n</head>\r\n<body>\r\n" +
      "<h1 align=\"center\">KeshArborix HTML-результат</h1>\r\n" +
      "<h2 class=\"with_h1\" align=\"center\">" + work_ + "</h2>\r\n<div>\r\n" +
      "<table width=\"100%\" border=\"1\" align=\"center\" cellspacing=\"0\" "
      "cellpadding=\"5\">\r\n" +
      "<tr><th width=\"50%\">Название</th><th width=\"10%\">Размер (б)</th>" +
      "<th width=\"15%\">Время изменения</th><th width=\"10%\">Атрибуты</th></tr>\r\n" +
      "<tr class=\"odd\"><td>" + work_ + "/</td><td>150" + cells + "~~~~~D</td>\r\n" +
      "<tr class=\"even\"><td>" + work_ + "/a.txt</td><td>10" + cells + "~~~~~~</td>\r\n" +
      "<tr class=\"odd\"><td>" + work_ + "/b.txt</td><td>20" + cells + "~~~~~~</td>\r\n" +
      "<tr class=\"even\"><td>" + work_ + "/Docs</td><td>30" + cells + "~~~~~D</td>\r\n" +
      "<tr class=\"odd\"><td>" + work_ + "/Src</td><td>90" + cells + "~~~~~D</td>\r\n" +
      "</table>\r\n</div>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(ReadFile(page), ToCodePage(expected));
}

// The file's name already holds "&amp", so its ampersand has to be escaped again, into "&amp;amp";
// otherwise a browser would show a different name.
TEST_F(CliBuild, HtmlNamesAreEscaped) {
  MakeFile(dir_ / "Web/<b>&amp\".txt", 1);
  WriteFile(dir_ / "empty.css", "");
  const std::string page = dir_ / "page.htm";
  const ProgramResult result =
      Run({"--build", "--set", "ResultType=2", "--set", "StylesFile=" + (dir_ / "empty.css"),
           "--set", "ShowInfoSize=0,1", "--set", "ShowInfoCTime=0,2", "--set", "ShowInfoMTime=0,3",
           "--set", "ShowInfoAttr=0,4", "--set", "TitleTextOn=0", "-o", page, dir_ / "Web"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string html = ReadFile(page);
  // An empty style sheet leaves the opening and closing comment marks on adjacent lines.
  EXPECT_NE(html.find("<!--\r\n-->\r\n"), std::string::npos);
  // Without the title text there is no h1 above the folder's heading, which therefore gets the
  // other class.
  EXPECT_NE(html.find("<h2 class=\"without_h1\""), std::string::npos);
  // With all other columns hidden the name is the row's only cell, so the line ends right after
  // it.
  EXPECT_NE(html.find("<td>" + dir_.path() + "/Web/&lt;b&gt;&amp;amp&quot;.txt</td>\r\n"),
            std::string::npos)
      << html;
}

TEST_F(CliBuild, DosCodePageConvertsNames) {
  MakeFile(dir_ / "Cyr/Папка.txt", 1);
  const ProgramResult result =
      Run({"--build", "--set", "CodePage=1", "--set", "PseudoGraph=0", "-o", out_, dir_ / "Cyr"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The Cyrillic name takes one byte a letter in the DOS code page, 8F for the capital and A0 for
  // each "а". PseudoGraph=0 keeps the branches in ASCII despite CodePage=1.
  EXPECT_EQ(ReadFile(out_), Crlf({dir_ / "Cyr/", "`---\x8F\xA0\xAF\xAA\xA0.txt"}));
}

TEST_F(CliBuild, MasksDepthAndPaths) {
  // Masks are separated by semicolons and ignore case, "*.H" finding x.h. They match whole names,
  // so "*.c" does not take c.doc, and they select files only: Docs stays although nothing in it
  // matches.
  EXPECT_EQ(Build({"FileMask=*.c;*.H"}),
            Crlf({work_ + "/", "|---Docs", "`---Src", "    |--->main.c", "    `---Lib",
                  "        `--->x.h"}));
  // The second argument is the depth, 1 listing just the start folder's own entries. Trees made
  // through Build mark files with an arrow, where those from a plain Run show "|---a.txt".
  EXPECT_EQ(Build({}, {"1"}),
            Crlf({work_ + "/", "|--->a.txt", "|--->b.txt", "|---Docs", "`---Src"}));
  const std::vector<std::string> names_only = {"ResultType=1",      "ShowInfoSize=0,1",
                                               "ShowInfoCTime=0,2", "ShowInfoMTime=0,3",
                                               "ShowInfoAttr=0,4",  "RelativePaths=1"};
  // Relative paths start at "." for the start folder. Depth 2 reaches Src/Lib but not the x.h
  // inside it, and with only names shown no separator follows them.
  EXPECT_EQ(Build(names_only, {"2"}), Crlf({"./", "./a.txt", "./b.txt", "./Docs", "./Docs/c.doc",
                                            "./Src", "./Src/main.c", "./Src/Lib"}));
}

TEST_F(CliBuild, SizesInEachUnit) {
  MakeFile(dir_ / "Sizes/half.bin", 512);
  MakeFile(dir_ / "Sizes/third.bin", 256);
  // Goes through Run because the start folder is Sizes and not the worked example; each call
  // overwrites the same result file, which is read back before the next one.
  const auto sizes = [&](std::vector<std::string> sets) {
    sets.insert(sets.end(), {"ResultType=1", "ShowInfoName=0,0", "ShowInfoCTime=0,2",
                             "ShowInfoMTime=0,3", "ShowInfoAttr=0,4", "ShowInfoSize=1,1"});
    std::vector<std::string> args = {"--build", "-o", out_};
    for (const std::string& set : sets) args.insert(args.end(), {"--set", set});
    args.push_back(dir_ / "Sizes");
    EXPECT_EQ(Run(args).status, 0);
    return ReadFile(out_);
  };
  // The name column always shows; rows are name;size.
  const std::string folder = dir_ / "Sizes/";
  // The folder's row holds the sum, 512 + 256 = 768 bytes.
  EXPECT_EQ(sizes({"FileSizes=0"}),
            Crlf({folder + ";768", folder + "half.bin;512", folder + "third.bin;256"}));
  // In units of 1024 the sizes are 0.75, 0.5 and 0.25. Halves round up, so 0.25 becomes 0.3, where
  // rounding half to even would give 0.2.
  EXPECT_EQ(sizes({"FileSizes=1", "SizePrecision=1"}),
            Crlf({folder + ";0.8", folder + "half.bin;0.5", folder + "third.bin;0.3"}));
  // The same values without decimals: 0.75 and 0.5 both give 1, and 0.25 gives 0.
  EXPECT_EQ(sizes({"FileSizes=1", "SizePrecision=0"}),
            Crlf({folder + ";1", folder + "half.bin;1", folder + "third.bin;0"}));
  // In units of 1024 * 1024 the sum is about 0.00073 and rounds to 0.001, while the 0.00049 and
  // 0.00024 of the files round to zero. The sum is thus taken in bytes and not from the rounded
  // rows.
  EXPECT_EQ(sizes({"FileSizes=2", "SizePrecision=3"}),
            Crlf({folder + ";0.001", folder + "half.bin;0.000", folder + "third.bin;0.000"}));
  // The substitute replaces the size in folder rows only; files keep their numbers.
  EXPECT_EQ(
      sizes({"FileSizes=0", "DirSizeSubstitute=<папка>"}),
      ToCodePage(Crlf({folder + ";<папка>", folder + "half.bin;512", folder + "third.bin;256"})));
}

TEST_F(CliBuild, HiddenEmptyAndContentFilters) {
  // A leading dot makes the file hidden. Its 1000 bytes would stand out in any sum that wrongly
  // included it.
  MakeFile(dir_ / "Work/.secret", 1000);
  MakeFolder(dir_ / "Work/Empty/Inner");
  const std::vector<std::string> flat = {"ResultType=1", "ShowInfoCTime=0,2", "ShowInfoMTime=0,3",
                                         "ShowInfoAttr=0,4"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> sets = flat;
    sets.insert(sets.end(), extra.begin(), extra.end());
    return Build(sets);
  };
  const std::string w = work_;
  // The total stays at 150, so a skipped file is not counted either. Empty goes along with Inner:
  // a folder that holds nothing but empty folders is itself empty.
  EXPECT_EQ(
      with({"SkipHidden=1", "SkipEmptyDirs=1"}),
      Crlf({w + "/;150", w + "/a.txt;10", w + "/b.txt;20", w + "/Docs;30", w + "/Docs/c.doc;30",
            w + "/Src;90", w + "/Src/main.c;40", w + "/Src/Lib;50", w + "/Src/Lib/x.h;50"}));
  // Content 2 lists folders only, yet their sizes still count the files that have no row. Without
  // SkipEmptyDirs the empty folders return with size 0.
  EXPECT_EQ(with({"SkipHidden=1", "ResultContent=2"}),
            Crlf({w + "/;150", w + "/Docs;30", w + "/Empty;0", w + "/Empty/Inner;0", w + "/Src;90",
                  w + "/Src/Lib;50"}));
  // Content 0 lists files only, so even the start folder has no row; .secret appears because
  // SkipHidden is not set.
  EXPECT_EQ(with({"ResultContent=0"}),
            Crlf({w + "/.secret;1000", w + "/a.txt;10", w + "/b.txt;20", w + "/Docs/c.doc;30",
                  w + "/Src/main.c;40", w + "/Src/Lib/x.h;50"}));
}

TEST_F(CliBuild, ResultFileInsideTheStartFolderIsLeftOut) {
  // No -o is given: the report goes to Arborix.txt in the start folder, and must neither list that
  // file nor count it.
  const ProgramResult result =
      Run({"--build", "--set", "ResultType=1", "--set", "ShowInfoCTime=0,2", "--set",
           "ShowInfoMTime=0,3", "--set", "ShowInfoAttr=0,4", "--set", "MaxLevel=1", work_});
  ASSERT_EQ(result.status, 0) << result.err;
  // Added after the first build, so the report read next cannot contain it; the second build finds
  // both names side by side.
  MakeFile(dir_ / "Work/ARBORIX.TXT", 7);
  EXPECT_EQ(ReadFile(work_ + "/Arborix.txt"),
            Crlf({work_ + "/;150", work_ + "/a.txt;10", work_ + "/b.txt;20", work_ + "/Docs;30",
                  work_ + "/Src;90"}));
  ASSERT_EQ(Run({"--build", "--set", "MaxLevel=1", work_}).status, 0);
  EXPECT_NE(ReadFile(work_ + "/Arborix.txt").find("|---ARBORIX.TXT"), std::string::npos)
      << "a file whose name differs only in case is another file";
}

TEST_F(CliBuild, StandardOutputAndHtmlQuestion) {
  const ProgramResult to_stdout = Run({"--build", "-o", "-", work_, "1"});
  EXPECT_EQ(to_stdout.status, 0);
  // With "-" as the result file the report arrives on standard output, in the same form as in a
  // file.
  EXPECT_EQ(to_stdout.out, Crlf({work_ + "/", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));

  WriteFile(dir_ / "s.css", "");
  // The result name has no HTML extension, so the question is asked. With nobody to answer, both
  // the question and the answer "no" go to standard error, and the page is written under the name
  // as given.
  const ProgramResult html = Run({"--build", "--set", "ResultType=2", "--set",
                                  "StylesFile=" + (dir_ / "s.css"), "-o", out_, work_});
  EXPECT_EQ(html.status, 0);
  EXPECT_NE(html.err.find("Хотите установить расширение файла-результата в \".htm\"?"),
            std::string::npos);
  EXPECT_NE(html.err.find("Нет"), std::string::npos);
  EXPECT_EQ(ReadFile(out_).rfind("<html>", 0), 0u);
}

TEST_F(CliBuild, FailuresEndWithStatusOne) {
  // /dev/full can be opened, but writing to it fails, so this error comes while the report is
  // written; the missing folder below fails earlier, when the file is opened.
  const ProgramResult full = Run({"--build", "-o", "/dev/full", work_});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("Ошибка записи файла-результата!"), std::string::npos) << full.err;

  const ProgramResult no_folder = Run({"--build", "-o", dir_ / "missing/out.txt", work_});
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_NE(no_folder.err.find("Не могу открыть файл-результат на запись!"), std::string::npos);

  // A missing style sheet, and a folder in its place: neither is a text file to read.
  for (const std::string& styles : {dir_ / "none.css", dir_ / "Work"}) {
    // Opening a folder for reading succeeds on Linux and only reading from it fails, so the second
    // case needs more than a check of the open call.
    const ProgramResult no_css = Run({"--build", "--set", "ResultType=2", "--set",
                                      "StylesFile=" + styles, "-o", dir_ / "p.htm", work_});
    EXPECT_EQ(no_css.status, 1) << styles;
    EXPECT_NE(no_css.err.find("Не могу открыть CSS-файл на чтение!"), std::string::npos)
        << no_css.err;
    EXPECT_EQ(ReadFile(dir_ / "p.htm"), "") << styles;
  }

  WriteFile(out_, "old content");
  // The first mask is valid, and the message has to name just the broken one. The old content must
  // survive: masks are checked before the result file is emptied.
  const ProgramResult bad_mask = Run({"--build", "--set", "FileMask=*.txt;[a", "-o", out_, work_});
  EXPECT_EQ(bad_mask.status, 1);
  EXPECT_NE(bad_mask.err.find("'[a' is an invalid mask at (3)"), std::string::npos) << bad_mask.err;
  EXPECT_EQ(ReadFile(out_), "old content");
}

TEST_F(CliBuild, MissingAndUnreadableFoldersAreNamed) {
  // The report is written whole, but not all of it could be read: status 3.
  const ProgramResult missing = Run({"--build", "-o", out_, dir_ / "nowhere"});
  EXPECT_EQ(missing.status, 3);
  // The start folder still gets its row, though nothing could be listed below it.
  EXPECT_EQ(ReadFile(out_), Crlf({dir_ / "nowhere/"}));
  EXPECT_NE(missing.err.find(dir_ / "nowhere"), std::string::npos);

  // The other user must be able to pass through the test's folder to reach Work.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  // With no permission bits Docs cannot be listed by an ordinary user. Root would read it all the
  // same, hence the run under another uid.
  ASSERT_EQ(::chmod((dir_ / "Work/Docs").c_str(), 0), 0);
  ProgramOptions as_nobody;
  as_nobody.uid = 65534;
  const std::string shared_out = dir_ / "Work/Src/out.txt";
  // The other user has to create the result file here. Src lies at level 1, so out.txt at level 2
  // stays outside the report.
  ASSERT_EQ(::chmod((dir_ / "Work/Src").c_str(), 0777), 0);
  // Docs is reported although MaxLevel=1 would not list its contents: folders below the limit are
  // still read.
  const ProgramResult unreadable =
      Run({"--build", "--set", "MaxLevel=1", "-o", shared_out, work_}, as_nobody);
  EXPECT_EQ(unreadable.status, 3) << unreadable.err;
  EXPECT_NE(unreadable.err.find(dir_ / "Work/Docs"), std::string::npos) << unreadable.err;
  EXPECT_NE(unreadable.err.find("Permission denied"), std::string::npos) << unreadable.err;
  // The unreadable folder keeps its own row in the tree.
  EXPECT_EQ(ReadFile(shared_out),
            Crlf({work_ + "/", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));
}

// A signal during the scan must end the program with the shell's usual status and leave a
// well-formed, if empty, report.
TEST_F(CliBuild, CtrlCSigtermAndSighupStopTheScan) {
  // Enough folders that the scan is still running when the first progress line arrives.
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 100; ++j)
      MakeFolder(dir_ / ("Big/" + std::to_string(i) + "/" + std::to_string(j)));
  // Runs a build of Big, sending it the signal at its first progress line.
  const auto stopped_by = [&](int signal, std::vector<std::string> args) {
    // Output may arrive in many chunks holding the progress word; the flag makes sure that only
    // the first one sends the signal.
    bool sent = false;
    ProgramOptions terminal;
    terminal.on_terminal_output = [&](int pid, const std::string& chunk) {
      if (!sent && chunk.find("Найдено") != std::string::npos) {
        ::kill(pid, signal);
        sent = true;
      }
    };
    args.push_back(dir_ / "Big");
    const ProgramResult result = Run(args, terminal);
    EXPECT_TRUE(sent);
    // 128 plus the signal's number, as shells report it: 130 for SIGINT, 143 for SIGTERM and 129
    // for SIGHUP.
    EXPECT_EQ(result.status, 128 + signal) << result.err;
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Emptied before each round, so the header found afterwards comes from this build and not from
    // the previous signal's.
    WriteFile(out_, "");
    stopped_by(signal, {"--build", "--set", "ResultType=1", "--set", "ShowHeaders=1", "-o", out_});
    // The header is written before the scan ends and the rows only after it, so a scan that was
    // stopped leaves the header alone.
    EXPECT_EQ(ReadFile(out_),
              ToCodePage("Название;Размер (б);Время создания;Время изменения;Атрибуты\r\n"));
  }
  // A stopped page is closed, as a page without entries is, rather than cut off.
  const std::string page = dir_ / "page.htm";
  stopped_by(SIGTERM, {"--build", "--html", "-o", page});
  EXPECT_TRUE(ReadFile(page).ends_with("</table>\r\n</div>\r\n</body>\r\n</html>\r\n"));
}

// Wrong usage ends with status 2, unlike the 1 of a build that fails, and the message names the
// offending argument.
TEST(CliUsage, ErrorsAndInformation) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  // ShowInfoSize=1 lacks the second number, "tree" is not a number at all, and "c" is one argument
  // too many after the start folder and the depth.
  const Case cases[] = {
      {{"--version"}, 0, "KeshArborix 1.8"},
      {{"--help"}, 0, "--build"},
      {{"--build", "--frobnicate"}, 2, "--frobnicate"},
      {{"--build", "--set", "NoSuchValue=1"}, 2, "NoSuchValue"},
      {{"--build", "--set", "ResultType=tree"}, 2, "ResultType"},
      {{"--build", "--set", "ShowInfoSize=1"}, 2, "ShowInfoSize"},
      {{"--build", "a", "b", "c"}, 2, "c"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = RunProgram(kBinary, c.args);
    EXPECT_EQ(result.status, c.status) << c.args.back();
    // Both streams are searched together, so the table need not say which of them a text belongs
    // to.
    EXPECT_NE((result.out + result.err).find(c.says), std::string::npos) << c.args.back();
  }
}

}  // namespace
}  // namespace kesh::test_support

namespace kesh::test_support {
namespace {

TEST(CliNames, OddNamesCannotBreakRowsOrCells) {
  TempDir dir;
  MakeFile(dir / "Odd/line\nbreak.txt", 1);
  MakeFile(dir / "Odd/say \"hi\".txt", 2);
  // The literal is split because a hex escape takes all hex digits that follow: unsplit, the "b"
  // of "byte" would become part of it.
  MakeFile(dir / std::string("Odd/bad\xFF"
                             "byte.txt"),
           3);
  const std::string out = dir / "out.txt";
  const ProgramResult result =
      RunProgram(KESH_BINARY, {"--build", "--set", "ResultType=1", "--set", "QuotedInfo=1", "--set",
                               "ShowInfoCTime=0,2", "--set", "ShowInfoMTime=0,3", "--set",
                               "ShowInfoAttr=0,4", "-o", out, dir / "Odd"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string folder = dir / "Odd/";
  // The line break and the byte that is not valid UTF-8 each turn into "?". The name with quotes
  // is enclosed and its quotes doubled even in mode 1, which otherwise leaves names bare. The
  // total is 1 + 2 + 3 = 6.
  EXPECT_EQ(ReadFile(out), folder + ";6\r\n" + folder + "bad?byte.txt;3\r\n" + folder +
                               "line?break.txt;1\r\n\"" + folder + "say \"\"hi\"\".txt\";2\r\n");
}

}  // namespace
}  // namespace kesh::test_support

namespace kesh::test_support {
namespace {

// The drive part of a path is the mount point holding it: a folder on the separate file system
// of /dev/shm is written from that file system's root.
TEST(CliPaths, FromTheDriveRootStartsAtTheMountPoint) {
  struct stat shm {
  }, root{};
  // Different device numbers show that /dev/shm is a mount of its own; on the same file system the
  // expected paths would start elsewhere.
  if (::stat("/dev/shm", &shm) != 0 || ::stat("/dev", &root) != 0 || shm.st_dev == root.st_dev)
    GTEST_SKIP() << "/dev/shm is no separate file system here";
  std::string folder = "/dev/shm/kesh-paths-XXXXXX";
  // mkdtemp writes the chosen characters over the X's in place, so the string then holds the real
  // name.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  MakeFile(folder + "/W/a.txt", 1);
  // What remains after the mount point, "/kesh-paths-" and six characters, is how the reports must
  // begin their paths.
  const std::string shown = folder.substr(std::string("/dev/shm").size());
  const ProgramResult flat = RunProgram(
      KESH_BINARY, {"--build", "--set", "ResultType=1", "--set", "RelativePaths=2", "--set",
                    "ShowInfoSize=0,1", "--set", "ShowInfoCTime=0,2", "--set", "ShowInfoMTime=0,3",
                    "--set", "ShowInfoAttr=0,4", "-o", "-", folder + "/W"});
  const ProgramResult tree =
      RunProgram(KESH_BINARY, {"--build", "--set", "RelativePaths=2", "-o", "-", folder + "/W"});
  // The folder lies outside any TempDir, so the test removes it itself, once both reports are in
  // memory.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(flat.out, shown + "/W/\r\n" + shown + "/W/a.txt\r\n") << flat.err;
  // In a tree only the first line carries the path; the entries show bare names.
  EXPECT_EQ(tree.out, shown + "/W/\r\n`---a.txt\r\n") << tree.err;
}

}  // namespace
}  // namespace kesh::test_support
