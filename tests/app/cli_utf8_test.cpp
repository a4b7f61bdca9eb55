// End-to-end: reports in UTF-8, to files and to a terminal, whole files compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_lines.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

// Names in Greek, Chinese, Cyrillic, an emoji, a name holding the delimiter, one with markup and a
// blank, a control character and a byte that is not UTF-8.
class CliUtf8 : public ::testing::Test {
 protected:
  // The file sizes all differ and add up to 37, the total that the reports give for the start
  // folder.
  void SetUp() override {
    MakeFile(dir_ / "U/a→b.txt", 2);
    // The byte FF cannot occur in UTF-8; the reports show it as "?", as they do the tab in the
    // next name but one.
    MakeFile(dir_ / "U/bad\xFF.bin", 1);
    MakeFile(dir_ / "U/R&D <1>.txt", 6);
    MakeFile(dir_ / "U/t\tx.txt", 9);
    MakeFile(dir_ / "U/中文.txt", 3);
    MakeFile(dir_ / "U/😀.txt", 4);
    MakeFile(dir_ / "U/Кириллица/Ёж.doc", 7);
    MakeFile(dir_ / "U/Ελληνικά/αβγ.txt", 5);
    // Done after the last file is made, because a new entry changes its folder's modification
    // time. The flat list expects the same date on every line, folders included.
    for (const char* folder : {"U/Кириллица", "U/Ελληνικά", "U"}) SetMtime(dir_ / folder);
    start_ = dir_ / "U";
  }

  // The options are taken by value, so adding the environment leaves the caller's copy as it was
  // and it can serve several runs.
  ProgramResult Run(std::vector<std::string> args, ProgramOptions options = {}) {
    options.env.insert(
        options.env.begin(),
        {{"TZ", "UTC"}, {"LC_ALL", "ru_RU.UTF-8"}, {"XDG_CONFIG_HOME", dir_ / "config"}});
    return RunProgram(KESH_BINARY, args, options);
  }

  // A build of the start folder into out_; the report's bytes.
  std::string Build(std::vector<std::string> sets) {
    // Every setting becomes its own pair of arguments, "--set" and the text, so a value may hold
    // blanks or arrows without quoting.
    std::vector<std::string> args = {"--build"};
    for (const std::string& set : sets) args.insert(args.end(), {"--set", set});
    args.insert(args.end(), {"-o", out_, start_});
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return ReadFile(out_);
  }

  TempDir dir_;
  std::string start_;
  // Uses dir_, which therefore has to be declared above it. The file lies beside the folder U and
  // not in it, so a report does not list itself.
  const std::string out_ = dir_ / "out.txt";
};

// Characters outside Windows-1251 sort after its letters, by code point.
TEST_F(CliUtf8, TreeWithAndWithoutPseudographics) {
  const std::vector<std::string> utf8 = {"CodePage=2", "FilePref=→"};
  // Builds the expected tree from its three drawn pieces, so that both styles share one list of
  // names. Below "Кириллица", which has a sibling after it, the line goes on with bar; below the
  // last folder four blanks take its place. The arrow is the file prefix, and folders go without
  // it.
  const auto tree = [&](const std::string& tee, const std::string& bar, const std::string& last) {
    return Crlf({start_ + "/", tee + "→a→b.txt", tee + "→bad?.bin", tee + "→R&D <1>.txt",
                 tee + "→t?x.txt", tee + "→中文.txt", tee + "→😀.txt", tee + "Кириллица",
                 bar + last + "→Ёж.doc", last + "Ελληνικά", "    " + last + "→αβγ.txt"});
  };
  EXPECT_EQ(Build(utf8), tree("├───", "│   ", "└───"));
  // The same settings plus one, so the two reports may differ in the drawn pieces alone.
  std::vector<std::string> ascii = utf8;
  ascii.push_back("PseudoGraph=0");
  EXPECT_EQ(Build(ascii), tree("|---", "|   ", "`---"));
}

TEST_F(CliUtf8, FlatListWithHeaderQuotesAroundADelimiterOfSeveralBytes) {
  const std::string d = "→";
  const std::string s = start_ + "/";
  // The date format has characters of several bytes between its parts, and they must come through
  // unchanged.
  const std::string date = "2021年03月04日";
  // Only texts that hold the delimiter or a blank are quoted: "a→b.txt" for its arrow, "R&D
  // <1>.txt" and two of the headers for their blanks, while "Название" stays bare. A folder's size
  // is the sum of its files, so "Кириллица" has 7 like the one file in it.
  EXPECT_EQ(
      Build({"ResultType=1", "CodePage=2", "ShowHeaders=1", "QuotedInfo=1", "Delimiter=3",
             "UserDelimiter=→", "ShowInfoCTime=0,2", "ShowInfoAttr=0,4",
             "DateTimeFormat=yyyy年mm月dd日"}),
      Crlf({"Название→\"Размер (б)\"→\"Время изменения\"", s + d + "37" + d + date,
            "\"" + s + "a→b.txt\"" + d + "2" + d + date, s + "bad?.bin" + d + "1" + d + date,
            "\"" + s + "R&D <1>.txt\"" + d + "6" + d + date, s + "t?x.txt" + d + "9" + d + date,
            s + "中文.txt" + d + "3" + d + date, s + "😀.txt" + d + "4" + d + date,
            s + "Кириллица" + d + "7" + d + date, s + "Кириллица/Ёж.doc" + d + "7" + d + date,
            s + "Ελληνικά" + d + "5" + d + date, s + "Ελληνικά/αβγ.txt" + d + "5" + d + date}));
}

TEST_F(CliUtf8, HtmlPageDeclaresUtf8AndEscapesOnlyMarkup) {
  // The page must carry this rule inside its style element, between the comment marks.
  WriteFile(dir_ / "s.css", "td { color: red; }\r\n");
  const std::string page = dir_ / "page.htm";
  const ProgramResult result = Run({"--build",
                                    "--set",
                                    "ResultType=2",
                                    "--set",
                                    "CodePage=2",
                                    "--set",
                                    "StylesFile=" + (dir_ / "s.css"),
                                    "--set",
                                    "ShowHeaders=1",
                                    "--set",
                                    "TitleText=Отчёт <b>中文</b> 😀",
                                    "--set",
                                    "ShowInfoCTime=0,2",
                                    "--set",
                                    "ShowInfoMTime=0,3",
                                    "--set",
                                    "ShowInfoAttr=0,4",
                                    "-o",
                                    page,
                                    start_});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string s = start_ + "/";
  // Ends after the last cell, because the data rows of the page have no closing </tr>, unlike the
  // header row.
  const auto row = [](const char* kind, const std::string& name, const char* size) {
    return std::string("<tr class=\"") + kind + "\"><td>" + name + "</td><td>" + size + "</td>";
  };
  // Names are escaped, so "R&D <1>.txt" becomes "R&amp;D &lt;1&gt;.txt", but the title keeps its
  // <b> as markup. Letters outside ASCII are written as they are and not as entities. The row
  // classes alternate from "odd" at the start folder, without starting again inside subfolders.
  EXPECT_EQ(ReadFile(page),
            Crlf({"<html>",
                  "<head>",
                  "<title>KeshArborix HTML-результат</title>",
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
                  "<meta name=\"GENERATOR\" content=\"KeshArborix\">",
                  "<style type=\"text/css\">",
                  "<!--",
                  "td { color: red; }",
                  "-->",
                  "</style>",
                  "</head>",
                  "<body>",
                  "<h1 align=\"center\">Отчёт <b>中文</b> 😀</h1>",
                  "<h2 class=\"with_h1\" align=\"center\">" + start_ + "</h2>",
                  "<div>",
                  "<table width=\"100%\" border=\"1\" align=\"center\" cellspacing=\"0\" "
                  "cellpadding=\"5\">",
                  "<tr><th width=\"50%\">Название</th><th width=\"10%\">Размер (б)</th></tr>",
                  row("odd", s, "37"),
                  row("even", s + "a→b.txt", "2"),
                  row("odd", s + "bad?.bin", "1"),
                  row("even", s + "R&amp;D &lt;1&gt;.txt", "6"),
                  row("odd", s + "t?x.txt", "9"),
                  row("even", s + "中文.txt", "3"),
                  row("odd", s + "😀.txt", "4"),
                  row("even", s + "Кириллица", "7"),
                  row("odd", s + "Кириллица/Ёж.doc", "7"),
                  row("even", s + "Ελληνικά", "5"),
                  row("odd", s + "Ελληνικά/αβγ.txt", "5"),
                  "</table>",
                  "</div>",
                  "</body>",
                  "</html>"}));
}

// What a terminal shows of a run: its progress line (drawn and cleared on the line where the
// report then starts) left out.
std::string ReportShown(const std::string& terminal) {
  // Searches from the end, since the progress line may be cleared more than once and the report
  // follows the last time. The sequence is 3 bytes long: "50%\033[Kabc" gives "abc". Text without
  // it is returned whole.
  const size_t cleared = terminal.rfind("\033[K");
  return cleared == std::string::npos ? terminal : terminal.substr(cleared + 3);
}

TEST_F(CliUtf8, ATerminalGetsUtf8WhateverTheCodePageAndAPipeTheCodePagesBytes) {
  ProgramOptions terminal;
  terminal.output_on_terminal = true;
  struct Case {
    const char* code_page;
    // The same names for both code pages; only the lines of the tree differ.
    std::string on_terminal;
    // A character that the code page lacks becomes one "?" however many bytes it has in UTF-8:
    // "中文" gives two, the emoji one and "Ελληνικά" eight.
    std::string in_pipe;
  };
  const std::string root = start_ + "/";
  // In the piped text for CodePage=1 the tree is drawn with CP866 bytes: C3 C4 C4 C4 for "├───",
  // B3 for "│" and C0 for the corner. The literals are split after these bytes because a hex
  // escape takes in every hex digit that follows, so the "a" of "a?b.txt" would otherwise become
  // part of the last one.
  const Case cases[] = {
      {"CodePage=0",
       Crlf({root, "|---a→b.txt", "|---bad?.bin", "|---R&D <1>.txt", "|---t?x.txt", "|---中文.txt",
             "|---😀.txt", "|---Кириллица", "|   `---Ёж.doc", "`---Ελληνικά", "    `---αβγ.txt"}),
       Crlf({root, "|---a?b.txt", "|---bad?.bin", "|---R&D <1>.txt", "|---t?x.txt", "|---??.txt",
             "|---?.txt", "|---" + ToCodePage("Кириллица"), "|   `---" + ToCodePage("Ёж.doc"),
             "`---????????", "    `---???.txt"})},
      {"CodePage=1",
       Crlf({root, "├───a→b.txt", "├───bad?.bin", "├───R&D <1>.txt", "├───t?x.txt", "├───中文.txt",
             "├───😀.txt", "├───Кириллица", "│   └───Ёж.doc", "└───Ελληνικά", "    └───αβγ.txt"}),
       Crlf({root,
             "\xC3\xC4\xC4\xC4"
             "a?b.txt",
             "\xC3\xC4\xC4\xC4"
             "bad?.bin",
             "\xC3\xC4\xC4\xC4"
             "R&D <1>.txt",
             "\xC3\xC4\xC4\xC4"
             "t?x.txt",
             "\xC3\xC4\xC4\xC4"
             "??.txt",
             "\xC3\xC4\xC4\xC4"
             "?.txt",
             "\xC3\xC4\xC4\xC4" + ToCodePage("Кириллица", "CP866"),
             "\xB3   \xC0\xC4\xC4\xC4" + ToCodePage("Ёж.doc", "CP866"),
             "\xC0\xC4\xC4\xC4"
             "????????",
             "    \xC0\xC4\xC4\xC4???.txt"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    const std::vector<std::string> args = {"--build", "--set", c.code_page, "-o", "-", start_};
    const ProgramResult shown = Run(args, terminal);
    EXPECT_EQ(shown.status, 0) << shown.out;
    // The progress line is cut off here, whereas the piped output below is compared whole and so
    // must not contain one.
    EXPECT_EQ(ReportShown(shown.out), c.on_terminal);
    const ProgramResult piped = Run(args);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, c.in_pipe);
  }
}

}  // namespace
}  // namespace kesh::test_support
