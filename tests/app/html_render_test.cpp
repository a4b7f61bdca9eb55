// End-to-end: the HTML page the program writes, with the shipped style sheet, as headless Chromium
// lays it out. A copy of the page gets a script that measures every table cell and leaves the
// figures in the document, which Chromium prints with --dump-dom. Skipped where Chromium is not
// installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/child_process.h"
#include "support/run_program.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = KESH_BINARY;
const std::string kStyleSheet =
    (fs::path(__FILE__).parent_path() / "../../data/KeshArborix.css").lexically_normal();

// One line per figure, fields split by tabs: the compatibility mode, the body's font, whether the
// table fits the window's width, and per cell its row, column, font, number of lines and text as
// the page shows it (innerText keeps what the layout keeps of the blanks).
constexpr const char* kProbe = R"(<script>
(function () {
  var font = function (element) {
    var style = getComputedStyle(element);
    return style.fontSize + '\t' + style.fontFamily;
  };
  var table = document.querySelector('table');
  var lines = ['mode\t' + document.compatMode, 'body\t' + font(document.body),
               'fits\t' + (table.getBoundingClientRect().right <=
                           document.scrollingElement.clientWidth ? 1 : 0)];
  for (var r = 0; r < table.rows.length; r++) {
    for (var c = 0; c < table.rows[r].cells.length; c++) {
      var cell = table.rows[r].cells[c], range = document.createRange(), tops = {};
      range.selectNodeContents(cell);
      var rects = range.getClientRects();
      for (var i = 0; i < rects.length; i++) tops[Math.round(rects[i].top)] = true;
      lines.push(['cell', r, c, font(cell), Object.keys(tops).length, cell.innerText].join('\t'));
    }
  }
  var probe = document.createElement('pre');
  probe.id = 'probe';
  probe.textContent = lines.join('\n');
  document.body.appendChild(probe);
})();
</script>
)";

struct Cell {
  int row = 0;
  int column = 0;
  std::string font;
  int lines = 0;
  std::string text;
};

struct Layout {
  std::string mode;
  std::string body_font;
  bool fits = false;
  std::vector<Cell> cells;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// The figures from Chromium's dump of the document; an empty layout when the dump holds none.
Layout ReadProbe(const std::string& dom) {
  Layout layout;
  const std::string open = "<pre id=\"probe\">";
  const size_t start = dom.find(open);
  const size_t end = dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos) return layout;
  std::istringstream lines(dom.substr(start + open.size(), end - start - open.size()));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields[0] == "mode") layout.mode = fields[1];
    if (fields[0] == "body") layout.body_font = fields[1] + "\t" + fields[2];
    if (fields[0] == "fits") layout.fits = fields[1] == "1";
    if (fields[0] == "cell" && fields.size() == 7) {
      layout.cells.push_back({std::stoi(fields[1]), std::stoi(fields[2]),
                              fields[3] + "\t" + fields[4], std::stoi(fields[5]), fields[6]});
    }
  }
  return layout;
}

bool ChromiumInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((folder + "/chromium").c_str(), X_OK) == 0) return true;
  return false;
}

struct RenderCase {
  bool headers;
  bool doctype;  // the page with a doctype put in front: drawn in standards mode
  int width;
};

void PrintTo(const RenderCase& c, std::ostream* out) {
  *out << (c.headers ? "header row, " : "no header row, ")
       << (c.doctype ? "standards mode, " : "quirks mode, ") << c.width << " px";
}

class HtmlRender : public ::testing::TestWithParam<RenderCase> {
 protected:
  void SetUp() override {
    if (!ChromiumInstalled()) GTEST_SKIP() << "chromium is not installed";
    start_ = dir_ / "Отчёт";
    for (const std::string& name : {kDoubleBlank, kTrailingBlank, kLong})
      MakeFile(start_ + "/" + name);
    MakeFolder(start_ + "/" + kFolder);
  }

  // The page the program writes for the start folder, with the shipped style sheet.
  std::string WritePage(bool headers) {
    const std::string page = dir_ / "page.html";
    ProgramOptions options;
    options.env = {{"TZ", "UTC"}, {"LC_ALL", "ru_RU.UTF-8"}, {"XDG_CONFIG_HOME", dir_ / "config"}};
    const ProgramResult result = RunProgram(
        kBinary,
        {"--build", "--set", "ResultType=2", "--set", "ShowHeaders=" + std::to_string(headers),
         "--set", "StylesFile=" + kStyleSheet, "-o", page, start_},
        options);
    EXPECT_EQ(result.status, 0) << result.err;
    return ReadFile(page);
  }

  Layout Render(const std::string& page, int width) {
    const std::string file = dir_ / "probe.html";
    WriteFile(file, page + kProbe);
    MakeFolder(dir_ / "profile");
    std::vector<std::string> argv = {"chromium",
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + (dir_ / "profile"),
                                     "--window-size=" + std::to_string(width) + ",768",
                                     "--dump-dom",
                                     "file://" + file};
    if (::geteuid() == 0) argv.insert(argv.begin() + 1, "--no-sandbox");
    const std::optional<std::string> dom = CaptureOutput(argv, std::chrono::seconds(60));
    EXPECT_TRUE(dom) << "chromium failed";
    return ReadProbe(dom.value_or(""));
  }

  // Names with blanks that a collapsing layout would change, and one long enough to press the
  // table against the window's edge.
  const std::string kDoubleBlank = "два  пробела.txt";
  const std::string kTrailingBlank = "пробел в конце ";
  const std::string kFolder = "папка  с  пробелами";
  const std::string kLong = std::string(180, 'x') + ".txt";
  TempDir dir_;
  std::string start_;
};

TEST_P(HtmlRender, CellsTakeTheBodysFontKeepTheirBlanksAndDatesStayOnOneLine) {
  const RenderCase c = GetParam();
  std::string page = WritePage(c.headers);
  if (c.doctype) page = "<!DOCTYPE html>\r\n" + page;
  const Layout layout = Render(page, c.width);
  ASSERT_FALSE(layout.cells.empty()) << "no figures in the dump";
  EXPECT_EQ(layout.mode, c.doctype ? "CSS1Compat" : "BackCompat");

  const int first_entry_row = c.headers ? 1 : 0;
  std::vector<std::string> names;
  for (const Cell& cell : layout.cells) {
    SCOPED_TRACE("row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column));
    EXPECT_EQ(cell.font, layout.body_font);
    if (cell.row < first_entry_row) continue;
    if (cell.column == 0) names.push_back(cell.text);
    if (cell.column == 2 || cell.column == 3) {  // creation and modification times
      EXPECT_EQ(cell.lines, 1) << cell.text;
    }
  }
  const std::vector<std::string> expected = {start_ + "/", start_ + "/" + kDoubleBlank,
                                             start_ + "/" + kTrailingBlank, start_ + "/" + kLong,
                                             start_ + "/" + kFolder};
  EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(expected));
  // The name column is known by its header and breaks a long name.
  if (c.headers) {
    EXPECT_TRUE(layout.fits) << "the table is wider than the window";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HtmlRender,
                         ::testing::Values(RenderCase{true, false, 1024},
                                           RenderCase{true, false, 1280},
                                           RenderCase{true, true, 1024},
                                           RenderCase{false, false, 1280}));

}  // namespace
}  // namespace kesh::test_support
