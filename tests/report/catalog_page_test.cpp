// The catalogue page's data: names and texts written as script string literals that no name can
// end early, in the page's code page; and the bytes of a walk on several threads, cut into script
// elements at the same entries as the walk on one thread. The page itself is tested in Chromium
// (tests/app/catalog_page_browser_test.py).
#include "report/catalog_page_form.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "report/parallel_walk.h"
#include "report/script_text.h"
#include "report_test_util.h"

namespace kesh {
namespace {

using namespace test_support;

TEST(CatalogPageTest, ScriptStringsCannotEndTheScriptOrTheLiteral) {
  const struct {
    std::string utf8;
    CodePage page;
    std::string literal;
  } kCases[] = {
      {"plain name.txt", CodePage::kUtf8, R"("plain name.txt")"},
      {"x</script><script>alert(1)</script>", CodePage::kUtf8,
       R"("x\u003C/script>\u003Cscript>alert(1)\u003C/script>")"},
      {"<!--c", CodePage::kWin1251, R"("\u003C!--c")"},
      {"q\"uo'te\\", CodePage::kUtf8, R"("q\"uo'te\\")"},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       CodePage::kUtf8, R"("a\u2028b\u2029")"},
      {"tab\tline\nend\x7F", CodePage::kUtf8, R"("tab?line?end?")"},
      {"bad\xFF\xC3", CodePage::kUtf8, R"("bad??")"},
      {"отчёт", CodePage::kUtf8, "\"отчёт\""},
      {"отчёт", CodePage::kWin1251, "\"" + Cp1251("отчёт") + "\""},
      {"日本 €", CodePage::kWin1251, R"("\u65E5\u672C )" + Cp1251("€") + "\""},
      {"\xF0\x9F\x98\x80", CodePage::kWin1251, R"("\uD83D\uDE00")"},
      {"\xF0\x9F\x98\x80", CodePage::kUtf8, "\"\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    std::string out;
    AppendScriptString(c.utf8, c.page, out);
    EXPECT_EQ(Readable(out), Readable(c.literal));
  }
}

// A folder of more entries than one script element takes, next to nested folders.
TreeNode* WideTree(Tree& tree) {
  TreeNode* wide = Folder(tree, "Wide", {});
  TreeNode** link = &wide->FirstChild;
  for (int i = 0; i < 40000; ++i) {
    *link = File(tree, "f" + std::to_string(i), i);
    wide->Size += i;
    link = &(*link)->NextSibling;
  }
  return Folder(tree, "/work/",
                {File(tree, "a.txt", 1), wide,
                 Folder(tree, "Src", {File(tree, "main.c", 4), Folder(tree, "Lib", {})})});
}

size_t Count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(CatalogPageTest, RunsOnSeveralThreadsWriteTheSameScripts) {
  Tree tree;
  const TreeNode* root = WideTree(tree);
  const struct {
    const char* what;
    void (*set)(ReportSettings&);
    std::string_view first_entries;
  } kCases[] = {
      {"every entry", [](ReportSettings&) {},
       R"(1,"/work/",799980005,-11644473600,32,2,"a.txt",1,-11644473600,0,3,"Wide",)"},
      {"files only, with their paths",
       [](ReportSettings& s) {
         s.IncludeDirs = false;
         s.DirsUpper = true;
       },
       R"(0,"/WORK/a.txt",1,-11644473600,0,0,"/WORK/WIDE/f0",0,)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ReportSettings settings;
    settings.StartDir = "/work/";
    settings.ResultType = ResultKind::kHtml;
    settings.HtmlCatalog = true;
    settings.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize, ColumnKind::kLastWriteTime,
                            ColumnKind::kAttributes};
    c.set(settings);
    const std::string serial = WalkBytes(settings, root, 1, "yyyy-mm-dd hh:nn", {0, 64});
    EXPECT_TRUE(serial.starts_with(c.first_entries)) << serial.substr(0, 200);
    // 40,000 files and more: three script elements, two breaks between them.
    EXPECT_EQ(Count(serial, "]);\r\n</script>\r\n<script>\r\nP(["), 2u);
    EXPECT_EQ(WalkBytes(settings, root, 4, "yyyy-mm-dd hh:nn", {0, 64}), serial);
  }
}

TEST(CatalogPageTest, TheHtmlFormWritesTheCatalogueOnlyWhenAsked) {
  Tree tree;
  TreeNode* root = WorkTree(tree);
  ReportSettings settings;
  settings.StartDir = "/work/";
  settings.ResultType = ResultKind::kHtml;
  settings.ColumnKinds = {ColumnKind::kName};
  EXPECT_EQ(WriteReport(settings, root).find("KCdone()"), std::string::npos);
  settings.HtmlCatalog = true;
  const std::string page = WriteReport(settings, root, {.css = "td { color: red }\r\n"});
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html>"));
  // The page's own style comes before the user's, which has the last word.
  EXPECT_LT(page.find(".kc-view"), page.find("td { color: red }"));
  EXPECT_NE(page.find("P([1,\"/work/\",2,\"a.txt\",2,\"b.txt\",3,\"Docs\",4,\"c.doc\","),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("]);\r\nKCdone();\r\n</script>\r\n</body>\r\n</html>\r\n"));
}

}  // namespace
}  // namespace kesh
