// The HTML page: the head with the style sheet copied in, the title lines, the header row, one
// table row per entry and the tail.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "report/html_page_form.h"
#include "report/style_sheet.h"
#include "report_test_util.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using namespace test_support;

// All that comes before the style sheet. Its last line opens an HTML comment around the sheet,
// which kHeadEnd closes again, so the copied sheet stands between the two.
const std::string kHead = Lines({
    "<html>",
    "<head>",
    Cp1251("<title>KeshArborix HTML-результат</title>"),
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
    "<meta name=\"GENERATOR\" content=\"KeshArborix\">",
    "<style type=\"text/css\">",
    "<!--",
});
const std::string kHeadEnd = Lines({"-->", "</style>", "</head>", "<body>"});
// Follows the title lines, or the head directly when there are none. It belongs to the frame, so
// it is expected even on pages without a single entry row.
const std::string kTableStart = Lines(
    {"<div>",
     "<table width=\"100%\" border=\"1\" align=\"center\" cellspacing=\"0\" cellpadding=\"5\">"});
// The tail follows the last entry row directly. Entry rows have no closing tr tag, unlike the
// header row, and the expected pages keep that difference.
const std::string kTail = Lines({"</table>", "</div>", "</body>", "</html>"});

// Both titles are off and the name is the only column, so a test's expected page is the frame plus
// what it turns on itself. The header text shows only where ShowHeaders is set.
ReportSettings HtmlSettings() {
  ReportSettings settings;
  settings.StartDir = "/work/";
  settings.ResultType = ResultKind::kHtml;
  settings.TitleTextOn = false;
  settings.TitleStartDir = false;
  settings.ColumnKinds[0] = ColumnKind::kName;
  settings.ColumnHeaders[0] = "Название";
  return settings;
}

TEST(HtmlPageTest, WritesTheWholePageWithEveryTextEscapedButTheUsersHtml) {
  ReportSettings settings;
  settings.StartDir = "/home/R&D \"x\"/";
  settings.ResultType = ResultKind::kHtml;
  settings.TitleTextOn = true;
  settings.TitleText = "<b>Отчёт</b> & co";
  settings.TitleStartDir = true;
  settings.ShowHeaders = true;
  // The strongest quoting is chosen to show that it has no effect here: the expected cells carry
  // no added quote marks.
  settings.QuoteMode = Quoting::kAlways;
  settings.SizeUnit = SizeScale::kKilobytes;
  settings.SizePrecision = 1;
  settings.DirSizeSubstitute = "<dir>";
  // The header gives the name column half the width and the other columns a tenth each, wherever
  // they stand; here the name is second.
  settings.ColumnKinds = {ColumnKind::kAttributes, ColumnKind::kName, ColumnKind::kSize,
                          ColumnKind::kNone, ColumnKind::kNone};
  settings.ColumnHeaders = {"Атрибуты", "Название", "Размер (кб)", "", ""};
  // Set as for a flat list, yet no delimiter appears between the cells of the page.
  settings.ColumnSeparated = {false, true, true, false, false};
  Tree tree;
  // The sizes show the rounding to one decimal: 512 B is 0.5, 1536 B is 1.5 and 100 B, 0.098 KB,
  // is 0.1. The Chinese character has no byte in Windows-1251, so it is written as the numeric
  // reference 20013, its code point.
  TreeNode* root = Folder(tree, "/home/R&D \"x\"/",
                          {File(tree, "a<b>&c.txt", 512), File(tree, "中.txt", 1536, kAttrReadOnly),
                           Folder(tree, "Папка", {File(tree, "x.h", 100)})});
  ReportRun run;
  run.css = "body { color: black }\r\ntd { }\r\n";
  const std::string dir = "/home/R&amp;D &quot;x&quot;";
  EXPECT_EQ(
      Readable(WriteReport(settings, root, run)),
      Readable(
          kHead + run.css + kHeadEnd +
          Lines({Cp1251("<h1 align=\"center\"><b>Отчёт</b> & co</h1>"),
                 "<h2 class=\"with_h1\" align=\"center\">" + dir + "</h2>"}) +
          kTableStart +
          Lines({Cp1251("<tr><th width=\"10%\">Атрибуты</th><th width=\"50%\">Название</th>"
                        "<th width=\"10%\">Размер (кб)</th></tr>"),
                 "<tr class=\"odd\"><td>~~~~~D</td><td>" + dir + "/</td><td><dir></td>",
                 "<tr class=\"even\"><td>~~~~~~</td><td>" + dir +
                     "/a&lt;b&gt;&amp;c.txt</td><td>0.5</td>",
                 "<tr class=\"odd\"><td>R~~~~~</td><td>" + dir + "/&#20013;.txt</td><td>1.5</td>",
                 "<tr class=\"even\"><td>~~~~~D</td><td>" + dir + Cp1251("/Папка") +
                     "</td><td><dir></td>",
                 "<tr class=\"odd\"><td>~~~~~~</td><td>" + dir + Cp1251("/Папка") +
                     "/x.h</td><td>0.1</td>"}) +
          kTail));
}

// The user's own texts of the cells are written as typed, as the title text is: "&nbsp;" gives a
// blank cell, markup in the literal text of the time format stays markup. Names stay escaped.
TEST(HtmlPageTest, UsersCellTextsAreWrittenAsTyped) {
  ReportSettings settings = HtmlSettings();
  settings.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize, ColumnKind::kLastWriteTime,
                          ColumnKind::kNone, ColumnKind::kNone};
  settings.DirSizeSubstitute = "&nbsp;";
  // As typed covers the markup, not the character set: "é" has no byte in Windows-1251 and becomes
  // the reference 233. The year is 1601 because the nodes keep a file time of zero, which is the
  // start of that year.
  settings.DateTimeFormat = "yyyy '<br>é'";
  Tree tree;
  TreeNode* root = Folder(tree, "/work/", {File(tree, "<i>.txt", 5)});
  const std::string date = "<td>1601 <br>&#233;</td>";
  EXPECT_EQ(Readable(WriteReport(settings, root)),
            Readable(kHead + kHeadEnd + kTableStart +
                     Lines({"<tr class=\"odd\"><td>/work/</td><td>&nbsp;</td>" + date,
                            "<tr class=\"even\"><td>/work/&lt;i&gt;.txt</td><td>5</td>" + date}) +
                     kTail));
}

// The nine Cyrillic letters of the title count one byte each, as the page is in Windows-1251; in
// UTF-8 the head would be 222 bytes.
TEST(HtmlPageTest, HeadBeforeTheStyleSheetIs213Bytes) { EXPECT_EQ(kHead.size(), 213u); }

TEST(HtmlPageTest, CopiesTheStyleSheetLineByLine) {
  const std::string long_line(65535, 'x');  // its CR ends the first read block, its LF the next
  // A CR ends a line and takes one LF after it along. An LF on its own is plain content, so
  // "a\nb\n" is a single line and gets a CR LF at its end. The byte 1A ends the copy: a line begun
  // before it is finished, but at the start of a line it adds nothing. Markup and control bytes
  // pass unescaped. The byte 1A stands in a literal of its own where a hex digit such as "c"
  // follows.
  const struct {
    std::string css;
    std::string copied;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb\n", "a\nb\n\r\n"},
      {"a\rb", "a\r\nb\r\n"},
      {"a\r", "a\r\n"},
      {"a\r\r\n\r\nb", "a\r\n\r\n\r\nb\r\n"},
      {"\r\n", "\r\n"},
      {"a\r\nb\x1A"
       "c\r\n",
       "a\r\nb\r\n"},
      {"a\r\n\x1A"
       "b",
       "a\r\n"},
      {"\x1A"
       "a",
       ""},
      {"<b>&\"\x01", "<b>&\"\x01\r\n"},
      {long_line + "\r\ny", long_line + "\r\ny\r\n"},
      {long_line + "\r\n\ny", long_line + "\r\n\ny\r\n"},
  };
  for (const auto& c : cases) {
    ReportRun run;
    run.css = c.css;
    Tree tree;
    EXPECT_EQ(Readable(WriteReport(HtmlSettings(), Folder(tree, "/work/", {}), run)),
              Readable(kHead + c.copied + kHeadEnd + kTableStart +
                       Lines({"<tr class=\"odd\"><td>/work/</td>"}) + kTail))
        << Readable(c.css.substr(0, 20));
  }
}

// The class tells whether a title text stands above the folder. The folder loses its trailing
// slash in the title, except for the root, where nothing would be left.
TEST(HtmlPageTest, StartFolderTitleTakesItsClassFromTheTitleText) {
  const struct {
    bool title_text;
    bool title_start_dir;
    std::string start_dir;
    std::string lines;
  } cases[] = {
      {false, false, "/work/", ""},
      {true, false, "/work/", Lines({"<h1 align=\"center\">T</h1>"})},
      {false, true, "/work/", Lines({"<h2 class=\"without_h1\" align=\"center\">/work</h2>"})},
      {true, true, "/",
       Lines({"<h1 align=\"center\">T</h1>", "<h2 class=\"with_h1\" align=\"center\">/</h2>"})},
  };
  for (const auto& c : cases) {
    ReportSettings settings = HtmlSettings();
    settings.TitleTextOn = c.title_text;
    settings.TitleText = "T";
    settings.TitleStartDir = c.title_start_dir;
    settings.StartDir = c.start_dir;
    ReportRun run;
    // Stopping before the walk keeps entry rows out, while the titles are still written as part of
    // the head.
    run.stop = true;
    Tree tree;
    EXPECT_EQ(WriteReport(settings, Folder(tree, c.start_dir, {}), run),
              kHead + kHeadEnd + c.lines + kTableStart + kTail);
  }
}

// The class follows the rows written, not the entries walked. The file a lies between /work/ and
// Docs but takes no turn, so Docs is even; counting it would make Docs odd.
TEST(HtmlPageTest, FoldersOnlyRowsAlternateOverWrittenRows) {
  ReportSettings settings = HtmlSettings();
  settings.IncludeFiles = false;
  Tree tree;
  TreeNode* root = Folder(tree, "/work/",
                          {File(tree, "a"), Folder(tree, "Docs", {File(tree, "c")}),
                           Folder(tree, "Src", {File(tree, "m"), Folder(tree, "Lib", {})})});
  EXPECT_EQ(WriteReport(settings, root), kHead + kHeadEnd + kTableStart +
                                             Lines({"<tr class=\"odd\"><td>/work/</td>",
                                                    "<tr class=\"even\"><td>/work/Docs</td>",
                                                    "<tr class=\"odd\"><td>/work/Src</td>",
                                                    "<tr class=\"even\"><td>/work/Src/Lib</td>"}) +
                                             kTail);
}

TEST(HtmlPageTest, NoColumnChosenWritesEmptyRows) {
  ReportSettings settings = HtmlSettings();
  settings.ColumnKinds = {};
  settings.ShowHeaders = true;
  // The hidden start folder takes no turn either, so the first file gets the odd row.
  settings.HideStartDir = true;
  Tree tree;
  TreeNode* root = Folder(tree, "/work/", {File(tree, "a"), File(tree, "b"), File(tree, "c")});
  // The header row is there without cells and closed, while each entry row is just its opening
  // tag.
  EXPECT_EQ(WriteReport(settings, root), kHead + kHeadEnd + kTableStart +
                                             Lines({"<tr></tr>", "<tr class=\"odd\">",
                                                    "<tr class=\"even\">", "<tr class=\"odd\">"}) +
                                             kTail);
}

// A stop during the scan, or one that comes as the writing begins, before the first line.
TEST(HtmlPageTest, StopRequestLeavesFrameAndHeaderRow) {
  ReportSettings settings = HtmlSettings();
  settings.ShowHeaders = true;
  for (const bool while_writing : {false, true}) {
    // A new run for each pass, so that exactly one of the two flags is set each time.
    ReportRun run;
    (while_writing ? run.stop_writing : run.stop) = true;
    Tree tree;
    EXPECT_EQ(WriteReport(settings, Folder(tree, "/work/", {File(tree, "a")}), run),
              kHead + kHeadEnd + kTableStart +
                  Lines({Cp1251("<tr><th width=\"50%\">Название</th></tr>")}) + kTail);
  }
}

TEST(HtmlPageTest, UnreadableStyleSheetEndsTheCopyAndIsReported) {
  const TempDir folder;
  // A folder can be opened for reading, but reading from it as a file fails with EISDIR. That
  // gives a read error without depending on permissions, which would not stop a test run as root.
  const UniqueFd styles_fd(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::string result = folder / "result.html";
  ResultWriter out(UniqueFd(open(result.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)));
  const DateTimeFormatter dates("", TestLocale());
  const ReportSettings settings = HtmlSettings();
  std::string style_sheet;
  EXPECT_EQ(ReadStyleSheet(styles_fd.get(), style_sheet), EISDIR);
  // The form is driven by hand with the sheet the failed read left, which adds nothing between the
  // two parts of the head. WriteTail is not called, so the file ends where the table starts.
  HtmlPageForm(settings, {dates, 0, style_sheet}).WriteHead(out);
  // Closing comes before reading the file back, because the writer may still hold the page in its
  // buffer.
  out.Close();
  EXPECT_EQ(ReadFile(result), kHead + kHeadEnd + kTableStart);
}

TEST(HtmlFrameTest, OtherFormsGetNoFrame) {
  for (ResultKind type : {ResultKind::kTree, ResultKind::kFlat}) {
    ReportSettings settings = HtmlSettings();
    settings.ResultType = type;
    settings.ShowHeaders = type == ResultKind::kTree;  // a tree has no header even when asked
    // With the only node hidden, anything in the output would have to come from a frame or a
    // header, so the expected text is empty.
    settings.HideStartDir = true;
    Tree tree;
    EXPECT_EQ(WriteReport(settings, Folder(tree, "/work/", {}), {}), "")
        << "ResultType " << static_cast<int>(type);
  }
}

}  // namespace
}  // namespace kesh
