// The JSON form and the ncdu export: their bytes for small trees, hostile names kept, unreadable
// folders marked, the columns chosen and nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/file_time.h"
#include "report/json_text.h"
#include "report/tree_walk.h"
#include "report_test_util.h"

namespace kesh {
namespace {

using namespace test_support;

// 2001-09-09 01:46:40 UTC.
constexpr uint64_t kBillion = kFileTimeUnixEpoch + 1'000'000'000ULL * 10'000'000ULL;

ReportSettings JsonSettings() {
  ReportSettings settings;
  settings.ResultType = ResultKind::kJson;
  settings.StartDir = "/w/";
  settings.ScanDir = "/w/";
  settings.ResultCodePage = CodePage::kUtf8;
  // Slots not listed are zeroed, which stands for no column, so only the name and the size are
  // written.
  settings.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize};
  return settings;
}

// A folder's content is indented two spaces further, and an empty folder closes its list on the
// same line. The closing report object counts the entries below the start folder but not that
// folder itself, hence two directories, d and e.
TEST(JsonFormTest, NestsFoldersAsTreeDoes) {
  Tree tree;
  TreeNode* root =
      Folder(tree, "/w/",
             {File(tree, "a", 1), Folder(tree, "d", {File(tree, "b", 2)}), Folder(tree, "e", {})});
  EXPECT_EQ(WriteReport(JsonSettings(), root),
            "[\n"
            "  {\"type\":\"directory\",\"name\":\"/w/\",\"size\":3,\"contents\":[\n"
            "    {\"type\":\"file\",\"name\":\"a\",\"size\":1},\n"
            "    {\"type\":\"directory\",\"name\":\"d\",\"size\":2,\"contents\":[\n"
            "      {\"type\":\"file\",\"name\":\"b\",\"size\":2}\n"
            "    ]},\n"
            "    {\"type\":\"directory\",\"name\":\"e\",\"size\":0,\"contents\":[]}\n"
            "  ]},\n"
            "  {\"type\":\"report\",\"directories\":2,\"files\":2}\n"
            "]\n");
}

TEST(JsonFormTest, WritesTheChosenColumnsOnly) {
  Tree tree;
  TreeNode* file = File(tree, "f", 5, kAttrReadOnly);
  file->LastWriteTime = kBillion;
  // File times count steps of 100 nanoseconds, so ten million of them make the creation time one
  // second later and the two time columns can be told apart.
  file->CreationTime = kBillion + 10'000'000;
  ReportSettings settings = JsonSettings();
  // The keys come in the order of the columns, and each time column gives two: the local time with
  // its offset and the seconds since 1970.
  settings.ColumnKinds = {ColumnKind::kName, ColumnKind::kAttributes, ColumnKind::kLastWriteTime,
                          ColumnKind::kCreationTime};
  settings.IncludeDirs = false;  // files alone land in the outer list, indented by their level
  ReportRun run;
  // West of UTC by a part of an hour, which tests both the sign and the minutes: 01:46:40 goes
  // back to 20:16:40 of the day before. The epoch values stay the same, as they do not depend on
  // the offset.
  run.utc_offset_seconds = -(5 * 3600 + 30 * 60);
  EXPECT_EQ(WriteReport(settings, Folder(tree, "/w/", {file}), run),
            "[\n"
            "    {\"type\":\"file\",\"name\":\"f\",\"attributes\":\"R~~~~~\","
            "\"mtime\":\"2001-09-08T20:16:40-05:30\",\"mtime_epoch\":1000000000,"
            "\"ctime\":\"2001-09-08T20:16:41-05:30\",\"ctime_epoch\":1000000001},\n"
            "  {\"type\":\"report\",\"directories\":0,\"files\":1}\n"
            "]\n");
}

TEST(JsonFormTest, HostileNamesAndUnreadableFoldersStayValid) {
  Tree tree;
  TreeNode* locked = Folder(tree, "locked", {});
  // The folder is written with the system's text for the error and still has its list of contents,
  // here empty, so a reader finds that key in every folder.
  locked->SetReadError(EACCES);
  TreeNode* root = Folder(
      tree, "/w/",
      {File(tree, "q\"\\\n\x01\x7f\xC2\x85\xE2\x80\xA8", 0), File(tree, "bad\xFF", 0), locked});
  ReportSettings settings = JsonSettings();
  // The first name is valid UTF-8: its quote, backslash and control characters, U+0085 and U+2028
  // are escaped and nothing is lost. The byte FF in the second is not valid, so U+FFFD takes its
  // place and name_hex gives the raw bytes, 62 61 64 ff.
  settings.ColumnKinds = {ColumnKind::kName};
  EXPECT_EQ(WriteReport(settings, root),
            "[\n"
            "  {\"type\":\"directory\",\"name\":\"/w/\",\"contents\":[\n"
            "    {\"type\":\"file\",\"name\":\"q\\\"\\\\\\n\\u0001\\u007f\\u0085\\u2028\"},\n"
            "    {\"type\":\"file\",\"name\":\"bad\xEF\xBF\xBD\",\"name_hex\":\"626164ff\"},\n"
            "    {\"type\":\"directory\",\"name\":\"locked\",\"error\":\"Permission denied\","
            "\"contents\":[]}\n"
            "  ]},\n"
            "  {\"type\":\"report\",\"directories\":1,\"files\":2}\n"
            "]\n");
}

// With no entry written, the report object is the only item of the list, with both counts at zero
// and no comma before it.
TEST(JsonFormTest, AStoppedBuildIsStillADocument) {
  Tree tree;
  ReportRun run;
  run.stop = true;
  EXPECT_EQ(WriteReport(JsonSettings(), WorkTree(tree), run),
            "[\n  {\"type\":\"report\",\"directories\":0,\"files\":0}\n]\n");
}

// A stop during the write ends every list begun, each closed: the document still parses.
TEST(JsonFormTest, AStopDuringTheWriteClosesTheFoldersBegun) {
  Tree tree;
  TreeNode* root =
      Folder(tree, "/w/",
             {File(tree, "a", 1), Folder(tree, "d", {File(tree, "b", 2)}), Folder(tree, "e", {})});
  const ReportSettings settings = JsonSettings();
  const DateTimeFormatter dates("", TestLocale());
  std::atomic<bool> stop(false);
  // The form and the walk share one stop flag. It is raised around the entry b, which is still
  // written, while e after it is not.
  StoppingForm form(MakeReportForm(settings, {dates, 0, {}}), "b", stop);
  ResultWriter out = ResultWriter::InMemory();
  form.WriteHead(out);
  TreeWalk walk(settings, form, out);
  // The walk must know the flag before it starts, since WriteStartFolder goes through the whole
  // tree in one call.
  walk.StopWhen(stop);
  walk.WriteStartFolder(*root);
  EXPECT_TRUE(walk.Stopped());
  // The tail is written after a stop too: it adds the totals and closes the outer list. They count
  // what was written, one directory and two files. No comma follows d, because e never came.
  form.WriteTail(out);
  EXPECT_EQ(out.TakeBuffer(),
            "[\n"
            "  {\"type\":\"directory\",\"name\":\"/w/\",\"size\":3,\"contents\":[\n"
            "    {\"type\":\"file\",\"name\":\"a\",\"size\":1},\n"
            "    {\"type\":\"directory\",\"name\":\"d\",\"size\":2,\"contents\":[\n"
            "      {\"type\":\"file\",\"name\":\"b\",\"size\":2}\n"
            "    ]}\n"
            "  ]},\n"
            "  {\"type\":\"report\",\"directories\":1,\"files\":2}\n"
            "]\n");
}

// A node with facts, as the scan of the ncdu export makes it.
TreeNode* WithFacts(Tree& tree, std::string_view name, EntryFacts facts, bool is_dir,
                    std::initializer_list<TreeNode*> content = {}) {
  // The node has to be made with facts, since the next line writes through Facts() without a
  // check.
  TreeNode* node = tree.NewNode(name, true);
  *node->Facts() = facts;
  node->IsDir = is_dir;
  node->LastWriteTime = kBillion;
  // A folder starts at zero and gains the sizes of its children below, so mnt has Size 5 from b;
  // its own 4096 bytes are only in its facts.
  node->Size = is_dir ? 0 : facts.apparent_size;
  TreeNode** link = &node->FirstChild;
  for (TreeNode* child : content) {
    node->Size += child->Size;
    *link = child;
    // Moving on to the child's own sibling pointer keeps the children in the order given.
    link = &child->NextSibling;
  }
  return node;
}

TEST(NcduFormTest, WritesTheExportNcduReads) {
  // Written in octal here and in decimal in the export, as JSON has no octal numbers: 040755 is
  // 16877, 0100644 is 33188 and 0120777 is 41471.
  constexpr uint32_t kDirMode = 040755, kFileMode = 0100644, kLinkMode = 0120777;
  Tree tree;
  // Its one entry was left out by the masks.
  TreeNode* locked = WithFacts(tree, "locked", {4096, 4096, 5, 7, 2, kDirMode, 0, 0}, true,
                               {WithFacts(tree, "left out", {}, false)});
  locked->SetReadError(EACCES);
  // An excluded entry is listed with its name and the reason alone, even inside a folder that
  // could not be read in full.
  locked->FirstChild->Excluded = true;
  // Several keys appear only when needed. The device is given for the start folder and for mnt,
  // whose device 9 differs from its parent's 7. The link count is given for a, a file with two
  // links, but not for folders. The symbolic link is marked as not regular.
  TreeNode* root =
      WithFacts(tree, "/w/", {4096, 4096, 2, 7, 3, kDirMode, 1000, 100}, true,
                {WithFacts(tree, "a", {5, 4096, 3, 7, 2, kFileMode, 1000, 100}, false),
                 WithFacts(tree, "l\xFF", {1, 0, 4, 7, 1, kLinkMode, 1000, 100}, false),
                 WithFacts(tree, "mnt", {4096, 4096, 2, 9, 2, kDirMode, 0, 0}, true,
                           {WithFacts(tree, "b", {5, 4096, 3, 9, 1, kFileMode, 0, 0}, false)}),
                 locked});
  ReportSettings settings = JsonSettings();
  // The columns from JsonSettings stay set but have no say here: the export writes the facts of
  // each entry whatever was chosen.
  settings.ResultType = ResultKind::kNcdu;
  const std::string common = ",\"mtime\":1000000000}";
  EXPECT_EQ(
      WriteReport(settings, root),
      "[1,2,{\"progname\":\"KeshArborix\",\"progver\":\"" KESH_VERSION
      "\",\"timestamp\":0},\n"
      "[{\"name\":\"/w\",\"asize\":4096,\"dsize\":4096,\"dev\":7,\"ino\":2,\"uid\":1000,"
      "\"gid\":100,\"mode\":16877" +
          common +
          ",\n"
          "{\"name\":\"a\",\"asize\":5,\"dsize\":4096,\"ino\":3,\"hlnkc\":true,\"nlink\":2,"
          "\"uid\":1000,\"gid\":100,\"mode\":33188" +
          common +
          ",\n"
          "{\"name\":\"l\xEF\xBF\xBD\",\"name_hex\":\"6cff\",\"asize\":1,\"dsize\":0,\"ino\":4,"
          "\"notreg\":true,\"uid\":1000,\"gid\":100,\"mode\":41471" +
          common +
          ",\n"
          "[{\"name\":\"mnt\",\"asize\":4096,\"dsize\":4096,\"dev\":9,\"ino\":2,\"uid\":0,\"gid\":"
          "0,"
          "\"mode\":16877" +
          common +
          ",\n"
          "{\"name\":\"b\",\"asize\":5,\"dsize\":4096,\"ino\":3,\"uid\":0,\"gid\":0,"
          "\"mode\":33188" +
          common +
          "],\n"
          "[{\"name\":\"locked\",\"asize\":4096,\"dsize\":4096,\"ino\":5,\"uid\":0,\"gid\":0,"
          "\"mode\":16877,\"read_error\":true" +
          common +
          ",\n"
          "{\"name\":\"left out\",\"excluded\":\"pattern\"}]]]\n");

  // Cut off by the depth, a folder has no entries and the totals of everything below it.
  settings.MaxLevel = 1;
  const std::string cut = WriteReport(settings, root);
  // The totals of mnt take in the folder itself and the file b below it: 4096 + 5 = 4101 bytes of
  // content and 4096 + 4096 = 8192 on disk.
  EXPECT_NE(cut.find("[{\"name\":\"mnt\",\"asize\":4101,\"dsize\":8192,\"dev\":9,"),
            std::string::npos)
      << cut;
  EXPECT_EQ(cut.find("\"name\":\"b\""), std::string::npos);
}

// One step before 1970 is second -1, where a division that drops the fraction would give 0. The
// difference must be taken as a signed number, or it would wrap to a huge one. After 1970,
// 1.9999999 seconds give 1.
TEST(JsonTextTest, TimesBeforeTheEpochRoundDown) {
  EXPECT_EQ(UnixSeconds(kFileTimeUnixEpoch - 1), -1);
  EXPECT_EQ(UnixSeconds(kFileTimeUnixEpoch + 19'999'999), 1);
}

}  // namespace
}  // namespace kesh
