// The flat list: one delimited row per entry behind an optional header line.
#include <fcntl.h>

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_time.h"
#include "report/flat_list_form.h"
#include "report/parallel_walk.h"
#include "report_test_util.h"

namespace kesh {
namespace {

using namespace test_support;

// /work/ holds a.txt, b.txt, the folder Docs with c.doc, and the folder Src with main.c and the
// folder Lib, which holds x.h.
// Slots in order, each after a delimiter but the first, as the window's derivation sets them.
ReportSettings FlatSettings(std::initializer_list<std::pair<ColumnKind, std::string>> columns) {
  ReportSettings settings;
  settings.StartDir = "/work/";
  settings.ResultType = ResultKind::kFlat;
  settings.DelimiterChar = ";";
  // The position in the list decides the slot, so the order of the pairs is the order of the cells
  // in a row. The index isn't checked, so the list must not be longer than the column arrays.
  int slot = 0;
  for (const auto& [kind, header] : columns) {
    settings.ColumnKinds[slot] = kind;
    settings.ColumnHeaders[slot] = header;
    // False for slot 0 and true for the rest, so name and size give "/work/a.txt;1", with a
    // delimiter between the cells and none in front.
    settings.ColumnSeparated[slot] = slot > 0;
    ++slot;
  }
  return settings;
}

// Unit, precision and quoting stay at their defaults, and the tests that share these settings
// count on that: their sizes are whole bytes and their names are unquoted.
ReportSettings NameAndSize() {
  return FlatSettings({{ColumnKind::kName, "Название"}, {ColumnKind::kSize, "Размер (б)"}});
}

// A folder's row comes before its content and its size is the sum of the files below it: Src is 4
// + 5 = 9 and /work/ is 1 + 2 + 3 + 9 = 15. The start folder's row alone keeps the trailing slash.
TEST(FlatListTest, WritesHeaderThenOneRowPerEntryWithItsPath) {
  ReportSettings settings = NameAndSize();
  settings.ShowHeaders = true;
  Tree tree;
  EXPECT_EQ(Readable(WriteReport(settings, WorkTree(tree))),
            Readable(Lines({Cp1251("Название;Размер (б)"), "/work/;15", "/work/a.txt;1",
                            "/work/b.txt;2", "/work/Docs;3", "/work/Docs/c.doc;3", "/work/Src;9",
                            "/work/Src/main.c;4", "/work/Src/Lib;5", "/work/Src/Lib/x.h;5"})));
}

// Mode 0 quotes nothing, so a name holding the delimiter adds an apparent cell to its row. Mode 1
// quotes a cell that holds a space, the delimiter or a quote mark. Mode 2 quotes every name,
// attribute and header cell. Inner quote marks are doubled, and size values stay bare in all three
// modes, though the header above them can be quoted.
TEST(FlatListTest, QuotesNameAttributeAndHeaderCellsByQuoteMode) {
  const struct {
    int32_t quote_mode;
    std::string expected;
  } cases[] = {
      {0,
       Lines({Cp1251("Название;Атрибуты;Размер (кб)"), "/w/plain;~~~~~~;0", "/w/two words;~~~~~~;0",
              "/w/semi;colon;~~~~~~;0", "/w/say\"hi\";~~~~~~;0", "/w/D;~~~~~D;0"})},
      {1, Lines({Cp1251("Название;Атрибуты;\"Размер (кб)\""), "/w/plain;~~~~~~;0",
                 "\"/w/two words\";~~~~~~;0", "\"/w/semi;colon\";~~~~~~;0",
                 "\"/w/say\"\"hi\"\"\";~~~~~~;0", "/w/D;~~~~~D;0"})},
      {2, Lines({Cp1251("\"Название\";\"Атрибуты\";\"Размер (кб)\""), "\"/w/plain\";\"~~~~~~\";0",
                 "\"/w/two words\";\"~~~~~~\";0", "\"/w/semi;colon\";\"~~~~~~\";0",
                 "\"/w/say\"\"hi\"\"\";\"~~~~~~\";0", "\"/w/D\";\"~~~~~D\";0"})},
  };
  for (const auto& c : cases) {
    ReportSettings settings = FlatSettings({{ColumnKind::kName, "Название"},
                                            {ColumnKind::kAttributes, "Атрибуты"},
                                            {ColumnKind::kSize, "Размер (кб)"}});
    settings.QuoteMode = OptionFromIndex<Quoting>(c.quote_mode);
    settings.ShowHeaders = true;
    // Only the start folder's own row goes; the paths of the rows below still begin with its name.
    settings.HideStartDir = true;
    settings.SizeUnit = SizeScale::kKilobytes;
    settings.SizePrecision = 0;
    Tree tree;
    // The rows begin with this node's name, /w/, and not with the StartDir that FlatSettings put
    // in the settings.
    TreeNode* root = Folder(tree, "/w/",
                            {File(tree, "plain"), File(tree, "two words"), File(tree, "semi;colon"),
                             File(tree, "say\"hi\""), Folder(tree, "D", {})});
    EXPECT_EQ(Readable(WriteReport(settings, root)), Readable(c.expected))
        << "QuoteMode " << c.quote_mode;
  }
}

// The section sign has the single byte A7 in Windows-1251. The Chinese character has none there
// and becomes a question mark. The expected row with A7 is split into two literals because a hex
// escape would otherwise take the digit 7 that follows as its own.
TEST(FlatListTest, TabAndUserDelimitersAreOneByteEach) {
  const struct {
    std::string delimiter;
    std::string row;
  } cases[] = {{"\t", "/w/a b\t7"},
               {"§",
                "/w/a b\xA7"
                "7"},
               {"中", "/w/a b?7"}};
  for (const auto& c : cases) {
    ReportSettings settings = NameAndSize();
    settings.DelimiterChar = c.delimiter;
    settings.HideStartDir = true;
    Tree tree;
    EXPECT_EQ(WriteReport(settings, Folder(tree, "/w/", {File(tree, "a b", 7)})), Lines({c.row}))
        << c.delimiter;
  }
}

// Gets one size cell by writing a whole report of a single file with the size as its only column,
// then cutting off the line end.
std::string SizeCell(int64_t size, int32_t unit, int32_t precision) {
  ReportSettings settings = FlatSettings({{ColumnKind::kSize, ""}});
  settings.HideStartDir = true;
  // The index is converted here because the cases also pass -1 and 3, which are no unit and must
  // give an empty cell.
  settings.SizeUnit = OptionFromIndex<SizeScale>(unit);
  settings.SizePrecision = precision;
  Tree tree;
  std::string row = WriteReport(settings, Folder(tree, "/w/", {File(tree, "f", size)}));
  // Even an empty cell is followed by CR LF, so cutting these two bytes leaves an empty string for
  // it.
  EXPECT_TRUE(row.ends_with("\r\n"));
  row.resize(row.size() - 2);
  return row;
}

TEST(FlatListTest, SizesInEachUnitAreRoundedHalfUp) {
  // The largest size guards the arithmetic. Adding half a unit to it before dividing would
  // overflow int64_t, and a double could not hold 9007199254740991.999, since just below 2^53 its
  // steps are a whole 1.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t size;
    int32_t unit;
    int32_t precision;
    std::string cell;
  } cases[] = {
      {0, 0, 2, "0"},
      {1234567, 0, 0, "1234567"},
      {kMax, 0, 0, "9223372036854775807"},
      {512, 1, 0, "1"},
      {512, 1, 1, "0.5"},
      {511, 1, 0, "0"},
      {256, 1, 1, "0.3"},
      {1536, 1, 0, "2"},
      {1535, 1, 0, "1"},
      {64, 1, 3, "0.063"},
      {1023, 1, 3, "0.999"},
      {1024 * 1000, 1, 2, "1000.00"},
      {kMax, 1, 3, "9007199254740991.999"},
      {1, 2, 3, "0.000"},
      {524288, 2, 0, "1"},
      {5 * 1048576 - 1, 2, 2, "5.00"},
      {3 * 1048576 + 1048576 / 10, 2, 1, "3.1"},
      {kMax, 2, 0, "8796093022208"},
      {512, -1, 1, ""},
      {512, 3, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeCell(c.size, c.unit, c.precision), c.cell)
        << c.size << " B in unit " << c.unit << " with " << c.precision << " decimals";
  }
}

// The substitute takes the place of the number in folder rows, the start folder's included, while
// a file keeps its digits. It goes through the same conversion to code page 866 as the names.
TEST(FlatListTest, FolderSizeSubstituteIsConvertedToDos) {
  ReportSettings settings = NameAndSize();
  settings.DirSizeSubstitute = "<папка>";
  settings.ResultCodePage = CodePage::kDos866;
  Tree tree;
  TreeNode* root = Folder(tree, "/w/", {File(tree, "Файл", 5), Folder(tree, "Папка", {})});
  EXPECT_EQ(Readable(WriteReport(settings, root)),
            Readable(Lines({"/w/;" + Cp866("<папка>"), "/w/" + Cp866("Файл") + ";5",
                            "/w/" + Cp866("Папка;<папка>")})));
}

TEST(FlatListTest, DosOutputConvertsNamesSizesAndHeadersButNeverDates) {
  ReportSettings settings = FlatSettings({{ColumnKind::kName, "Название"},
                                          {ColumnKind::kLastWriteTime, "Время изменения"},
                                          {ColumnKind::kAttributes, "Атрибуты"}});
  settings.ResultCodePage = CodePage::kDos866;
  settings.ShowHeaders = true;
  settings.HideStartDir = true;
  // The quoted literal is the only part of the date outside ASCII, so it alone shows the code page
  // of the cell. The expected row therefore mixes two: Windows-1251 in the date, code page 866 in
  // the name before it.
  settings.DateTimeFormat = "yyyy 'г.'";
  Tree tree;
  TreeNode* file = File(tree, "Отчёт", 0, kAttrReadOnly);
  file->LastWriteTime = FileTimeFromUnix(0, 0);
  EXPECT_EQ(Readable(WriteReport(settings, Folder(tree, "/Дом/", {file}))),
            Readable(Lines({Cp866("Название;Время изменения;Атрибуты"),
                            "/" + Cp866("Дом/Отчёт") + ";1970 " + Cp1251("г.") + ";R~~~~~"})));
}

// The delimiter is a Windows-1251 byte: a header holding that character is quoted even though its
// code page 866 form does not hold that byte, and one whose code page 866 form merely holds the
// same byte is not.
TEST(FlatListTest, HeadersAreQuotedBeforeTheyAreConvertedToDos) {
  ReportSettings settings =
      FlatSettings({{ColumnKind::kName, "Название"}, {ColumnKind::kAttributes, "Атрибуты"}});
  // This letter is E0 in Windows-1251 and A0 in code page 866, where E0 is the letter "р". The
  // first header holds the delimiter letter and is quoted. The second has no such letter, but its
  // "р" turns into E0 on conversion, so a check made after converting would quote the wrong one.
  settings.DelimiterChar = "а";
  settings.QuoteMode = Quoting::kDynamic;
  settings.ResultCodePage = CodePage::kDos866;
  settings.ShowHeaders = true;
  ReportRun run;
  // A run stopped beforehand writes no entry rows, which leaves the header line to be compared
  // alone.
  run.stop = true;
  Tree tree;
  EXPECT_EQ(Readable(WriteReport(settings, Folder(tree, "/w/", {}), run)),
            Readable(Lines({Cp866("\"Название\"") + Cp1251("а") + Cp866("Атрибуты")})));
}

TEST(FlatListTest, TimesAreShownInLocalTimeWithTheFormat) {
  ReportSettings settings = FlatSettings({{ColumnKind::kCreationTime, "Время создания"},
                                          {ColumnKind::kLastWriteTime, "Время изменения"}});
  settings.HideStartDir = true;
  settings.QuoteMode = Quoting::kAlways;  // never applies to dates
  settings.DateTimeFormat = "yyyy-mm-dd hh:nn:ss.zzz";
  Tree tree;
  TreeNode* file = File(tree, "f");
  file->CreationTime = FileTimeFromUnix(0, 0);
  // 951782400 is midnight UTC on 29 February 2000, so this is the last second of a leap day. The
  // three hours of offset carry it to 02:59:59 on 1 March, and the 250000000 nanoseconds show as
  // .250.
  file->LastWriteTime = FileTimeFromUnix(951782400 + 23 * 3600 + 59 * 60 + 59, 250000000);
  ReportRun run;
  run.utc_offset_seconds = 3 * 3600;
  EXPECT_EQ(WriteReport(settings, Folder(tree, "/w/", {file}), run),
            Lines({"1970-01-01 03:00:00.000;2000-03-01 02:59:59.250"}));
}

// 86400 seconds is exactly midnight on 2 January 1970 and gives the date alone; one second more
// brings the time back. No offset is set for the run, and one other than zero would move the first
// file off midnight.
TEST(FlatListTest, EmptyTimeFormatShowsMidnightAsDateAlone) {
  ReportSettings settings = FlatSettings({{ColumnKind::kLastWriteTime, ""}});
  settings.HideStartDir = true;
  Tree tree;
  TreeNode* midnight = File(tree, "a");
  midnight->LastWriteTime = FileTimeFromUnix(86400, 0);
  TreeNode* later = File(tree, "b");
  later->LastWriteTime = FileTimeFromUnix(86400 + 1, 0);
  EXPECT_EQ(WriteReport(settings, Folder(tree, "/w/", {midnight, later})),
            Lines({"02.01.1970", "02.01.1970 00:00:01"}));
}

// Each attribute has its fixed place in the order RHSACD, with a tilde where it is not set. Other
// bits, such as 0x40 and 0x100, leave no trace. File d shows a D because the letter follows the
// attribute bit, even on a node made by File.
TEST(FlatListTest, AttributeCellShowsTheSixLetters) {
  ReportSettings settings = FlatSettings({{ColumnKind::kAttributes, ""}});
  settings.HideStartDir = true;
  Tree tree;
  TreeNode* read_only_folder = Folder(tree, "e", {});
  // Added to the attributes and not assigned, so that the directory bit stays and the cell still
  // ends in D.
  read_only_folder->Attributes |= kAttrReadOnly;
  TreeNode* root = Folder(tree, "/w/",
                          {File(tree, "a", 0, 0), File(tree, "b", 0, kAttrHidden | kAttrArchive),
                           File(tree, "c", 0, 0x40 | 0x100),
                           File(tree, "d", 0,
                                kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive |
                                    kAttrCompressed | kAttrDirectory),
                           read_only_folder});
  EXPECT_EQ(WriteReport(settings, root), Lines({"~~~~~~", "~H~A~~", "~~~~~~", "RHSACD", "R~~~~D"}));
}

// Mode 0 keeps the full path, mode 1 puts "./" in place of the start folder, and mode 2 cuts the
// start drive off the front. When the start folder is the drive's own root, mode 2 still leaves a
// slash. An index outside the modes, -1, gives full paths like mode 0.
TEST(FlatListTest, PathModesRewriteEveryPath) {
  const struct {
    int32_t path_mode;
    std::string start_dir;
    std::string start_drive;
    std::string expected;
  } cases[] = {
      {0, "/mnt/data/Work/", "/mnt/data",
       Lines({"/mnt/data/Work/", "/mnt/data/Work/a.txt", "/mnt/data/Work/Docs",
              "/mnt/data/Work/Docs/c.doc"})},
      {1, "/mnt/data/Work/", "/mnt/data", Lines({"./", "./a.txt", "./Docs", "./Docs/c.doc"})},
      {2, "/mnt/data/Work/", "/mnt/data",
       Lines({"/Work/", "/Work/a.txt", "/Work/Docs", "/Work/Docs/c.doc"})},
      {2, "/mnt/data/", "/mnt/data", Lines({"/", "/a.txt", "/Docs", "/Docs/c.doc"})},
      {-1, "/w/", "", Lines({"/w/", "/w/a.txt", "/w/Docs", "/w/Docs/c.doc"})},
  };
  for (const auto& c : cases) {
    ReportSettings settings = FlatSettings({{ColumnKind::kName, ""}});
    settings.PathMode = OptionFromIndex<PathForm>(c.path_mode);
    settings.StartDir = c.start_dir;
    settings.StartDrive = c.start_drive;
    Tree tree;
    TreeNode* root = Folder(tree, c.start_dir,
                            {File(tree, "a.txt"), Folder(tree, "Docs", {File(tree, "c.doc")})});
    EXPECT_EQ(WriteReport(settings, root), c.expected)
        << "PathMode " << c.path_mode << " of " << c.start_dir;
  }
}

// The letter "ё" is in the folder name because it lies outside the main Cyrillic run in both
// Unicode and Windows-1251, so a plain shift of the alphabet would miss it.
TEST(FlatListTest, DirsUpperCapitalisesPathsAndFolderNamesNotFileNames) {
  ReportSettings settings = FlatSettings({{ColumnKind::kName, ""}});
  settings.StartDir = "/ДОМ/";
  settings.DirsUpper = true;
  Tree tree;
  TreeNode* root = Folder(tree, "/ДОМ/", {Folder(tree, "ёлка", {File(tree, "Шар.Txt")})});
  EXPECT_EQ(WriteReport(settings, root),
            Lines({Cp1251("/ДОМ/"), Cp1251("/ДОМ/ЁЛКА"), Cp1251("/ДОМ/ЁЛКА/Шар.Txt")}));
  // Both settings now hold at once: the folder part of the path stays in capitals while the file
  // name goes to lower case, extension included.
  settings.FilesLower = true;
  EXPECT_EQ(WriteReport(settings, root),
            Lines({Cp1251("/ДОМ/"), Cp1251("/ДОМ/ЁЛКА"), Cp1251("/ДОМ/ЁЛКА/шар.txt")}));
}

// Leaving folders out drops their rows, not the descent: x.h lies two folders down and is still
// listed with its full path.
TEST(FlatListTest, FilesOnlyListStillWalksEveryFolder) {
  ReportSettings settings = FlatSettings({{ColumnKind::kName, ""}});
  settings.IncludeDirs = false;
  Tree tree;
  EXPECT_EQ(WriteReport(settings, WorkTree(tree)),
            Lines({"/work/a.txt", "/work/b.txt", "/work/Docs/c.doc", "/work/Src/main.c",
                   "/work/Src/Lib/x.h"}));
}

// A row without cells is still a line. The six are the header, the start folder and its four
// direct entries; MaxLevel 1 keeps out what lies in Docs and Src.
TEST(FlatListTest, NoColumnChosenWritesEmptyLines) {
  ReportSettings settings = FlatSettings({});
  settings.ShowHeaders = true;
  settings.MaxLevel = 1;
  Tree tree;
  EXPECT_EQ(WriteReport(settings, WorkTree(tree)), Lines({"", "", "", "", "", ""}));
}

TEST(FlatListTest, StopRequestLeavesTheHeaderAlone) {
  ReportSettings settings = NameAndSize();
  settings.ShowHeaders = true;
  Tree tree;
  ReportRun run;
  run.stop = true;
  EXPECT_EQ(WriteReport(settings, WorkTree(tree), run), Lines({Cp1251("Название;Размер (б)")}));
}

// A walk whose output outgrows the buffer on a full device fails at once and keeps failing.
TEST(FlatListTest, WriteFailureEndsTheWalk) {
  ReportSettings settings = NameAndSize();
  Tree tree;
  TreeNode* root = Folder(tree, "/w/", {});
  const std::string long_name(200, 'n');
  TreeNode** link = &root->FirstChild;
  // Link points at the pointer that the next node goes into, so each file is added at the end
  // without walking the list. At over 200 bytes a row, 20000 rows come to about 4 MB.
  for (int i = 0; i < 20000; ++i, link = &(*link)->NextSibling) *link = File(tree, long_name, i);
  // Counts the rows the walk hands over.
  class CountingForm : public FlatListForm {
   public:
    CountingForm(const ReportSettings& settings, const FormInputs& inputs, int& rows)
        : FlatListForm(settings, inputs), rows_(rows) {}
    void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override {
      // Counted before the row is handed on, so a row whose writing throws is counted too.
      ++rows_;
      FlatListForm::WriteEntry(node, place, out);
    }

   private:
    // A reference to the test's own counter, because the maker gives the form away to the walk and
    // the count is read after the walk has thrown.
    int& rows_;
  };
  const DateTimeFormatter formatter("", TestLocale());
  int rows = 0;
  const FormMaker make_form = [&](int64_t) {
    return std::make_unique<CountingForm>(settings, FormInputs{formatter, 0, {}}, rows);
  };
  const std::atomic<bool> stop(false);
  // Opening /dev/full succeeds and every write to it fails with ENOSPC, so the error can first
  // show when the buffer is sent out.
  ResultWriter out(UniqueFd(open("/dev/full", O_WRONLY | O_CLOEXEC)));
  try {
    WalkTreeInParallel(root, settings, stop, make_form, out, 1);
    FAIL() << "the walk succeeded";
  } catch (const WriteError& e) {
    EXPECT_EQ(e.error(), ENOSPC);
  }
  // The lower bound shows that many rows were gathered before the first write failed, the upper
  // bound that the walk ended there and did not go through all 20000 files.
  EXPECT_GT(rows, 1000);
  EXPECT_LT(rows, 20000);
  // The error sticks to the writer: a later Flush or Close throws again, so a cut-off report
  // cannot pass for a finished one.
  EXPECT_TRUE(out.failed());
  EXPECT_THROW(out.Flush(), WriteError);
  EXPECT_THROW(out.Close(), WriteError);
}

}  // namespace
}  // namespace kesh
