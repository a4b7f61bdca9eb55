/*
 * Scans real trees in a temporary folder and checks the resulting nodes: their order, sizes,
 * attributes and errors. A fixture test creates files, adjusts settings_ and calls Scan, which
 * compiles the masks, fills tree_ and copies out the counters. Tests that scan repeatedly look at
 * one scan's nodes before starting the next, since all scans share tree_. The observer records
 * entered folders and errors and can raise the stop flag in mid-scan. The last test checks
 * ScanNeeds alone, without any files.
 */
#include "tree/scanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file_time.h"
#include "support/permission_override.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using test_support::MakeFile;
using test_support::MakeFolder;
using test_support::SetMtime;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The names of a folder's entries in the order the file system lists them.
std::vector<std::string> ListingOrder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// Follows the sibling chain, so the names come in the order the scanner gave the children.
std::vector<std::string> ChildNames(const TreeNode* node) {
  std::vector<std::string> names;
  for (const TreeNode* child = node->FirstChild; child; child = child->NextSibling) {
    names.emplace_back(child->Name());
  }
  return names;
}

// Looks at direct children only and compares case exactly, so Arborix.txt and ARBORIX.TXT are
// different nodes. Gives null when no name matches.
const TreeNode* Child(const TreeNode* node, std::string_view name) {
  for (const TreeNode* child = node->FirstChild; child; child = child->NextSibling) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

// The lists have no lock, so with several workers this observer needs calls that do not overlap.
struct RecordingObserver : ScanObserver {
  void OnFolder(std::string_view path, uint64_t, uint64_t) override {
    folders.emplace_back(path);
    // The folder just added is already counted, so the size is at least 1 here and the default of
    // 0 never stops a scan.
    if (stop_on_folder == folders.size()) stop->store(true);
  }
  void OnUnreadable(std::string_view path, int error) override {
    unreadable.emplace_back(std::string(path), error);
  }
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, int>> unreadable;
  // Has to be set before stop_on_folder can take effect; SetUp points it at the fixture's flag.
  std::atomic<bool>* stop = nullptr;
  size_t stop_on_folder = 0;  // sets the stop flag when this many folders were entered
};

// Every scanner test runs on one thread and on a pool of four.
class ScannerTest : public ::testing::TestWithParam<int> {
 protected:
  // StartDir is the name the root shows and ScanDir the folder that is read. Sorting by name gives
  // tests an order that does not depend on the file system.
  void SetUp() override {
    settings_.StartDir = dir_;
    settings_.ScanDir = dir_;
    settings_.SortMode = SortOrder::kName;
    observer_.stop = &stop_;
  }

  // Compiles the masks of the settings and scans the start folder into tree_.
  const TreeNode* Scan() {
    const NameFilter names(settings_);
    Scanner scanner(settings_, names, stop_, &observer_, GetParam());
    // The file is identified by device and inode, so its name plays no part.
    if (exclude_) scanner.ExcludeFile({exclude_->st_dev, exclude_->st_ino, {}});
    TreeNode* root = scanner.CreateRootNode(tree_);
    scanner.Scan(tree_, root);
    // The scanner ends with this function, so its counters are kept for the test.
    entries_ = scanner.entries();
    folders_ = scanner.folders();
    return root;
  }

  // Declared before dir_, which is initialised from it.
  const test_support::TempDir temp_;
  const std::string dir_ = temp_.path() + "/";
  ReportSettings settings_;
  std::atomic<bool> stop_{false};
  RecordingObserver observer_;
  // Not owned: points at a stat result of the running test. Null leaves no file out.
  const struct stat* exclude_ = nullptr;
  Tree tree_{static_cast<size_t>(GetParam())};
  uint64_t entries_ = 0;
  uint64_t folders_ = 0;
};

// The parameter becomes part of the test's name, Threads1 or Threads4, so a failure shows which
// pool size it belongs to.
INSTANTIATE_TEST_SUITE_P(Threads, ScannerTest, ::testing::Values(1, 4),
                         [](const auto& info) { return "Threads" + std::to_string(info.param); });

TEST_P(ScannerTest, SortsByNameIgnoringCaseFilesBeforeFolders) {
  for (const char* file : {"b", "A", "c"}) MakeFile(dir_ + file);
  for (const char* folder : {"Z", "y"}) MakeFolder(dir_ + folder);

  EXPECT_THAT(ChildNames(Scan()), ElementsAre("A", "b", "c", "y", "Z"));
  // Reversal works within each group: the files turn round and so do the folders, but files still
  // come first.
  settings_.ReverseSort = true;
  EXPECT_THAT(ChildNames(Scan()), ElementsAre("c", "b", "A", "Z", "y"));
}

TEST_P(ScannerTest, SortsByNameBeyondTheFirstEightAndSixteenCharacters) {
  // "prefix__" has exactly eight characters and "prefix__c_long_t" sixteen, so longer names tie up
  // to there and the rest decides. A name that ends at the tie comes before the ones that go on.
  for (const char* file :
       {"prefix__b", "PREFIX__A", "prefix__", "prefix__c_long_tail", "prefix__c_long_tZ",
        "Prefix__C_Long_Tai", "пРефикс", "prefix__c_long_t"}) {
    MakeFile(dir_ + file);
  }
  EXPECT_THAT(
      ChildNames(Scan()),
      ElementsAre("prefix__", "PREFIX__A", "prefix__b", "prefix__c_long_t", "Prefix__C_Long_Tai",
                  "prefix__c_long_tail", "prefix__c_long_tZ", "пРефикс"));
}

TEST_P(ScannerTest, EqualKeysKeepListingOrderAndReverseIsTheExactMirror) {
  MakeFile(dir_ + "a", 3);
  MakeFile(dir_ + "b", 1);
  MakeFile(dir_ + "c", 3);
  MakeFile(dir_ + "d", 2);
  const std::vector<std::string> listed = ListingOrder(dir_);
  // Files a and c have equal size, so their order is the file system's, which differs between
  // machines and has to be looked up.
  const bool a_first =
      std::find(listed.begin(), listed.end(), "a") < std::find(listed.begin(), listed.end(), "c");
  // The sizes run 1, 2, 3, 3. The reversed scan must also swap the tied pair, which a stable sort
  // in descending order would not do.
  const std::vector<std::string> ascending = {"b", "d", a_first ? "a" : "c", a_first ? "c" : "a"};

  settings_.SortMode = SortOrder::kSize;
  EXPECT_THAT(ChildNames(Scan()), ElementsAreArray(ascending));
  settings_.ReverseSort = true;
  EXPECT_THAT(ChildNames(Scan()), ElementsAreArray(ascending.rbegin(), ascending.rend()));
}

TEST_P(ScannerTest, SortsFoldersBySizeTotalsAfterAllFiles) {
  MakeFile(dir_ + "small", 1);
  MakeFile(dir_ + "large", 50);
  MakeFolder(dir_ + "big");
  MakeFile(dir_ + "big/content", 1000);
  MakeFolder(dir_ + "empty");
  settings_.SortMode = SortOrder::kSize;
  // The folder "empty" has a total of 0 and still follows the file of 50 bytes, since size orders
  // files and folders separately.
  EXPECT_THAT(ChildNames(Scan()), ElementsAre("small", "large", "empty", "big"));
}

TEST_P(ScannerTest, SortsByModificationTime) {
  MakeFile(dir_ + "new");
  MakeFile(dir_ + "old");
  MakeFile(dir_ + "middle");
  // These times give an order that is neither that of the names nor that in which the files were
  // made, so neither can pass for it.
  SetMtime(dir_ + "new", 1'700'000'000);
  SetMtime(dir_ + "old", 1'000'000'000);
  SetMtime(dir_ + "middle", 1'500'000'000);
  settings_.SortMode = SortOrder::kLastWriteTime;

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("old", "middle", "new"));
  EXPECT_EQ(Child(root, "old")->LastWriteTime, FileTimeFromUnix(1'000'000'000, 0));
}

TEST_P(ScannerTest, SortsByCreationTime) {
  // Creation times come from the clock here, so a pause of 20 ms follows to keep the two files'
  // stamps apart.
  MakeFile(dir_ + "first");
  ::usleep(20'000);
  MakeFile(dir_ + "second");
  settings_.SortMode = SortOrder::kCreationTime;
  settings_.ReverseSort = true;

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("second", "first"));
  EXPECT_GT(Child(root, "first")->CreationTime, kFileTimeUnixEpoch);
}

// Orders that sort nothing: 0 keeps the listing order whatever ReverseSort says, an unknown
// order mirrors it with ReverseSort.
TEST_P(ScannerTest, UnsortedOrdersFollowTheListing) {
  for (const char* file : {"k", "e", "s", "h", "a", "r"}) MakeFile(dir_ + file);
  for (const char* folder : {"D1", "d0", "D2"}) MakeFolder(dir_ + folder);
  std::vector<std::string> files;
  std::vector<std::string> folders;
  // Files have names of one character and folders of two, so the length is enough to split the
  // listing.
  for (const std::string& name : ListingOrder(dir_)) {
    (name.size() == 1 ? files : folders).push_back(name);
  }
  // The modes -1 and 9 lie outside the known orders. With reverse on they mirror the listing,
  // while mode 0 ignores the flag.
  const struct {
    int32_t sort_mode;
    bool reverse;
    bool mirrored;
  } kCases[] = {
      {0, false, false}, {0, true, false}, {-1, false, false}, {-1, true, true}, {9, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.sort_mode << " reverse " << c.reverse);
    settings_.SortMode = OptionFromIndex<SortOrder>(c.sort_mode);
    settings_.ReverseSort = c.reverse;
    std::vector<std::string> expected_files = files;
    std::vector<std::string> expected_folders = folders;
    if (c.mirrored) {
      std::reverse(expected_files.begin(), expected_files.end());
      std::reverse(expected_folders.begin(), expected_folders.end());
    }
    // Each group was reversed on its own before this, as files stay ahead of folders in a mirrored
    // listing too.
    expected_files.insert(expected_files.end(), expected_folders.begin(), expected_folders.end());
    EXPECT_THAT(ChildNames(Scan()), ElementsAreArray(expected_files));
  }
}

TEST_P(ScannerTest, FolderSizeIsTheTotalOfItsContent) {
  MakeFile(dir_ + "top", 10);
  MakeFolder(dir_ + "sub");
  MakeFile(dir_ + "sub/inner", 20);
  MakeFolder(dir_ + "sub/deeper");
  MakeFile(dir_ + "sub/deeper/bottom", 5);
  // Sorted by name, a scan needs no sizes for its order; the size column of the flat report is
  // what asks for them.
  settings_.ResultType = ResultKind::kFlat;
  settings_.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize};

  const TreeNode* root = Scan();
  const TreeNode* sub = Child(root, "sub");
  // Totals grow from the bottom: deeper has 5, sub has 20 + 5 = 25, and the start folder 10 + 25 =
  // 35.
  EXPECT_EQ(root->Size, 35);
  EXPECT_EQ(sub->Size, 25);
  EXPECT_EQ(Child(sub, "deeper")->Size, 5);
  EXPECT_EQ(Child(sub, "inner")->Size, 20);
  EXPECT_TRUE(root->HasFiles);
  EXPECT_TRUE(sub->HasFiles);
  EXPECT_FALSE(Child(root, "top")->IsDir);
}

// Sparse files of the largest size need a file system that takes them (tmpfs does).
TEST_P(ScannerTest, FolderTotalsStopAtTheLargestSize) {
  std::string folder = "/dev/shm/kesh-sizes-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
  // Extends an empty file to the largest length without writing data. Returns false where the file
  // system refuses, which later skips the test.
  const auto largest = [&](const std::string& name) {
    const int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const bool made = fd >= 0 && ::ftruncate(fd, INT64_MAX) == 0;
    if (fd >= 0) ::close(fd);
    return made;
  };
  ::mkdir((folder + "/sub").c_str(), 0755);
  const bool made = largest("/a") && largest("/b") && largest("/sub/c");
  // One byte more than the largest size in "sub", so its total would overflow if it were simply
  // added up.
  MakeFile(folder + "/sub/d", 1);
  settings_.ScanDir = folder + "/";
  settings_.SortMode = SortOrder::kSize;
  const TreeNode* root = made ? Scan() : nullptr;
  // This folder is not below temp_, so it is removed here, before a skip or a failed check can
  // leave the test. The nodes stay usable without it.
  std::filesystem::remove_all(folder);
  if (!made) GTEST_SKIP() << "the file system takes no file of the largest size";

  EXPECT_EQ(root->Size, INT64_MAX);
  EXPECT_EQ(Child(root, "sub")->Size, INT64_MAX);
  // Files a and b tie on size, so their order follows the listing and is not checked.
  EXPECT_THAT(ChildNames(root), UnorderedElementsAre("a", "b", "sub"));
}

TEST_P(ScannerTest, MasksFilterFilesButNeverFolders) {
  MakeFile(dir_ + "README", 1);
  MakeFile(dir_ + "a.txt", 2);
  MakeFile(dir_ + "b.md", 4);
  MakeFile(dir_ + "c.log", 8);
  MakeFolder(dir_ + "dir.x");
  MakeFile(dir_ + "dir.x/d.txt", 16);
  MakeFile(dir_ + "dir.x/e.log", 32);
  settings_.SortMode = SortOrder::kSize;
  // The file sizes are distinct powers of two, so a total shows which files were counted: 22 is 2
  // + 4 + 16. Alone, "*.*" takes README as well; beside another mask it needs a dot, which gives
  // 63 - 1 = 62.
  const struct {
    std::string file_mask;
    std::vector<std::string> masks;
    std::vector<std::string> children;
    int64_t size;
  } kCases[] = {
      {"*.*", {"*.*"}, {"README", "a.txt", "b.md", "c.log", "dir.x"}, 63},
      {"*.txt;*.md", {"*.txt", "*.md"}, {"a.txt", "b.md", "dir.x"}, 22},
      {"*.*;*.md", {"*.*", "*.md"}, {"a.txt", "b.md", "c.log", "dir.x"}, 62},
      {"*.zzz", {"*.zzz"}, {"dir.x"}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file_mask);
    settings_.FileMask = c.file_mask;
    settings_.MaskList = c.masks;
    const TreeNode* root = Scan();
    EXPECT_THAT(ChildNames(root), ElementsAreArray(c.children));
    EXPECT_EQ(root->Size, c.size);
  }
}

TEST_P(ScannerTest, ExcludedFoldersAreNeitherEnteredNorCountedAndExcludedFilesAreLeftOut) {
  MakeFile(dir_ + "keep.c", 1);
  MakeFile(dir_ + "junk.tmp", 2);
  MakeFile(dir_ + "node_modules/big.js", 1000);
  MakeFile(dir_ + "src/.git/objects/pack", 100);
  MakeFile(dir_ + "src/main.c", 10);
  settings_.SortMode = SortOrder::kSize;
  // The masks hold at every level: .git lies inside src and is left out just like node_modules at
  // the top.
  settings_.ExcludeList = {".git", "node_modules", "*.tmp"};

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("keep.c", "src"));
  EXPECT_THAT(ChildNames(Child(root, "src")), ElementsAre("main.c"));
  // Only keep.c with 1 and src/main.c with 10 remain; the 1102 bytes of excluded files are in no
  // total.
  EXPECT_EQ(root->Size, 11);
  // The three entries are keep.c, src and src/main.c.
  EXPECT_EQ(entries_, 3u);
  EXPECT_THAT(observer_.folders, UnorderedElementsAre(dir_, dir_ + "src/"));
}

TEST_P(ScannerTest, SkipHiddenLeavesOutDotEntriesAndTheirSizes) {
  MakeFile(dir_ + ".hidden", 100);
  MakeFile(dir_ + "shown", 1);
  MakeFolder(dir_ + ".cache");
  MakeFile(dir_ + ".cache/inner", 1000);
  settings_.SortMode = SortOrder::kSize;
  settings_.ResultType = ResultKind::kHtml;
  // The attributes column makes the scan collect attributes, which the sort by size would not ask
  // for.
  settings_.ColumnKinds = {ColumnKind::kName, ColumnKind::kAttributes};

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("shown", ".hidden", ".cache"));
  // Until SkipHidden is set, hidden entries count in full: 1 + 100 + 1000.
  EXPECT_EQ(root->Size, 1101);
  EXPECT_EQ(Child(root, ".hidden")->Attributes, kAttrHidden);
  EXPECT_EQ(Child(root, ".cache")->Attributes, kAttrHidden | kAttrDirectory);

  settings_.SkipHidden = true;
  root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("shown"));
  EXPECT_EQ(root->Size, 1);
}

TEST_P(ScannerTest, ReadOnlyAttributeFollowsTheOwnerWriteBit) {
  MakeFile(dir_ + "locked");
  MakeFile(dir_ + "open");
  // Clears the owner's write bit, which is what the attribute is taken from. The bit can be read
  // this way even by root, whom it would not stop from writing.
  ASSERT_EQ(::chmod((dir_ + "locked").c_str(), 0444), 0);
  settings_.ResultType = ResultKind::kFlat;
  settings_.ColumnKinds = {ColumnKind::kAttributes};

  const TreeNode* root = Scan();
  EXPECT_EQ(Child(root, "locked")->Attributes, kAttrReadOnly);
  EXPECT_EQ(Child(root, "open")->Attributes, 0u);
}

TEST_P(ScannerTest, SkipEmptyDirsPrunesBottomUp) {
  MakeFolder(dir_ + "empty");
  MakeFolder(dir_ + "empty/inner");
  MakeFolder(dir_ + "empty/inner/innermost");
  MakeFolder(dir_ + "kept");
  MakeFolder(dir_ + "kept/gone");
  MakeFolder(dir_ + "kept/full");
  MakeFile(dir_ + "kept/full/file");
  MakeFolder(dir_ + "masked");
  MakeFile(dir_ + "masked/notes.log");
  // Lets kept/full/file pass but not masked/notes.log, so "masked" holds a file on the disk and
  // none in the report.
  settings_.FileMask = "*.txt;file";
  settings_.MaskList = {"*.txt", "file"};

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("empty", "kept", "masked"));
  EXPECT_FALSE(Child(root, "empty")->HasFiles);

  settings_.SkipEmptyDirs = true;
  root = Scan();
  // The chain below "empty" goes from its innermost folder upwards, and "masked" goes because its
  // only file was filtered out. In "kept", "gone" is dropped and "full" stays.
  ASSERT_THAT(ChildNames(root), ElementsAre("kept"));
  EXPECT_THAT(ChildNames(Child(root, "kept")), ElementsAre("full"));
  EXPECT_TRUE(root->HasFiles);
}

TEST_P(ScannerTest, SkipEmptyDirsOnOnlyEmptyFoldersLeavesTheRootAlone) {
  MakeFolder(dir_ + "a");
  MakeFolder(dir_ + "a/b");
  MakeFolder(dir_ + "c");
  settings_.SkipEmptyDirs = true;
  const TreeNode* root = Scan();
  // The root stays although it holds no file either; pruning applies to the folders below it.
  EXPECT_EQ(root->FirstChild, nullptr);
  EXPECT_FALSE(root->HasFiles);
}

TEST_P(ScannerTest, ResultFileIsLeftOutByIdentityNotByName) {
  MakeFile(dir_ + "Arborix.txt", 500);
  MakeFile(dir_ + "ARBORIX.TXT", 7);
  MakeFolder(dir_ + "sub");
  // A second name for the same inode, so excluding the result file must leave this one out as
  // well.
  ASSERT_EQ(::link((dir_ + "Arborix.txt").c_str(), (dir_ + "sub/link.txt").c_str()), 0);
  // Has the result file's name but an inode of its own, so it stays in the report.
  MakeFile(dir_ + "sub/Arborix.txt", 3);
  struct stat result;
  ASSERT_EQ(::stat((dir_ + "Arborix.txt").c_str(), &result), 0);
  exclude_ = &result;
  settings_.ResultType = ResultKind::kFlat;
  settings_.ColumnKinds = {ColumnKind::kSize};

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("ARBORIX.TXT", "sub"));
  EXPECT_THAT(ChildNames(Child(root, "sub")), ElementsAre("Arborix.txt"));
  // The file of 7 bytes and the one of 3; neither name of the excluded 500 bytes is counted.
  EXPECT_EQ(root->Size, 10);
}

TEST_P(ScannerTest, SymbolicLinksAreListedAsFilesAndNeverFollowed) {
  MakeFolder(dir_ + "real");
  MakeFile(dir_ + "real/inside", 10);
  ASSERT_EQ(::symlink("real", (dir_ + "to_folder").c_str()), 0);
  ASSERT_EQ(::symlink("real/inside", (dir_ + "to_file").c_str()), 0);
  settings_.ResultType = ResultKind::kFlat;
  settings_.ColumnKinds = {ColumnKind::kSize};

  const TreeNode* root = Scan();
  EXPECT_THAT(ChildNames(root), ElementsAre("to_file", "to_folder", "real"));
  const TreeNode* link = Child(root, "to_folder");
  EXPECT_FALSE(link->IsDir);
  EXPECT_EQ(link->FirstChild, nullptr);
  EXPECT_EQ(link->Size, 4);  // the length of the link's text
  // The link's text "real/inside" has 11 characters; the target's 10 bytes are not used.
  EXPECT_EQ(Child(root, "to_file")->Size, 11);
  // Both links count with the length of their text: 4 + 11 + 10 for the real file.
  EXPECT_EQ(root->Size, 25);
}

TEST_P(ScannerTest, UnreadableFolderIsListedEmptyAndReported) {
  MakeFolder(dir_ + "locked");
  MakeFile(dir_ + "locked/secret", 10);
  MakeFolder(dir_ + "open");
  MakeFile(dir_ + "open/plain", 1);
  ASSERT_EQ(::chmod((dir_ + "locked").c_str(), 0), 0);
  std::optional<test_support::WithoutPermissionOverride> guard;
  // Root passes permission checks, so the guard is created only for root. Where it cannot take
  // effect, the folder would be readable and the test has to be skipped.
  if (::geteuid() == 0 && !guard.emplace().active()) {
    GTEST_SKIP() << "root reads every folder";
  }
  settings_.SortMode = SortOrder::kSize;

  const TreeNode* root = Scan();
  guard.reset();
  // The unreadable folder has a total of 0 and therefore comes before "open" with 1.
  EXPECT_THAT(ChildNames(root), ElementsAre("locked", "open"));
  EXPECT_EQ(Child(root, "locked")->FirstChild, nullptr);
  EXPECT_EQ(Child(root, "locked")->ReadError, EACCES);
  EXPECT_EQ(Child(root, "open")->ReadError, 0);
  EXPECT_THAT(observer_.unreadable, ElementsAre(std::make_pair(dir_ + "locked/", EACCES)));
}

TEST_P(ScannerTest, FolderWithoutSearchPermissionIsReportedOnce) {
  MakeFile(dir_ + "names only/a", 10);
  MakeFile(dir_ + "names only/b", 20);
  MakeFile(dir_ + "names only/sub/inner", 30);
  MakeFolder(dir_ + "names only/sub2");
  // Read permission still gives the names, but without search permission no entry can be examined
  // or entered.
  ASSERT_EQ(::chmod((dir_ + "names only").c_str(), 0444), 0);
  std::optional<test_support::WithoutPermissionOverride> guard;
  if (::geteuid() == 0 && !guard.emplace().active()) GTEST_SKIP() << "root reads every folder";

  // Sorted by size, every entry's facts are asked for; by name, none are, but the subfolders
  // cannot be entered either.
  for (const SortOrder sort_mode : {SortOrder::kSize, SortOrder::kName}) {
    SCOPED_TRACE(static_cast<int>(sort_mode));
    settings_.SortMode = sort_mode;
    // The observer gathers across scans, so the first round's report would be counted again in the
    // second.
    observer_.unreadable.clear();
    const TreeNode* folder = Child(Scan(), "names only");
    EXPECT_THAT(ChildNames(folder), UnorderedElementsAre("a", "b", "sub", "sub2"));
    // Neither file's size could be read, so nothing is added.
    EXPECT_EQ(folder->Size, 0);
    EXPECT_EQ(Child(folder, "sub")->FirstChild, nullptr);
    // Several entries fail inside the folder, yet one report names the folder itself and none
    // names an entry.
    EXPECT_THAT(observer_.unreadable, ElementsAre(std::make_pair(dir_ + "names only/", EACCES)));
  }
}

// A file of several links counts once in the totals, where the walk meets it first; its own
// size stays. Sizes on the disk are the allocated bytes: none for a sparse file's hole.
TEST_P(ScannerTest, LinksOnceAndDiskUsageChangeTheTotals) {
  MakeFile(dir_ + "a/one", 4000);
  MakeFolder(dir_ + "b");
  ASSERT_EQ(::link((dir_ + "a/one").c_str(), (dir_ + "b/two").c_str()), 0);
  ASSERT_EQ(::link((dir_ + "a/one").c_str(), (dir_ + "three").c_str()), 0);
  MakeFile(dir_ + "b/own", 100);
  {
    const int fd = ::open((dir_ + "sparse").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Gives the file a length of 1,048,576 bytes without writing any, so its length and its
    // allocated space lie far apart.
    ASSERT_EQ(::ftruncate(fd, 1 << 20), 0);
    ::close(fd);
  }
  settings_.ColumnKinds = {ColumnKind::kName, ColumnKind::kSize};
  settings_.ResultType = ResultKind::kFlat;

  const TreeNode* every = Scan();
  // Without LinksOnce each of the three names adds the full 4000 bytes.
  EXPECT_EQ(every->Size, 3 * 4000 + 100 + (1 << 20));
  EXPECT_EQ(every->Facts(), nullptr);  // nothing kept that the report does not need

  settings_.LinksOnce = true;
  const TreeNode* once = Scan();
  // Files come first: "three" of the start folder is met before a/one and b/two.
  EXPECT_EQ(once->Size, 4000 + 100 + (1 << 20));
  // Its only file was already counted as "three", so the folder's total is 0 although the node
  // below keeps 4000.
  EXPECT_EQ(Child(once, "a")->Size, 0);
  EXPECT_EQ(Child(Child(once, "a"), "one")->Size, 4000);
  EXPECT_EQ(Child(once, "b")->Size, 100);
  ASSERT_NE(Child(once, "three")->Facts(), nullptr);
  // The count is that of the file's names on the disk, a/one, b/two and three, not of the times it
  // was added.
  EXPECT_EQ(Child(once, "three")->Facts()->links, 3u);

  // Switched off again, so that the disk usage is checked on its own.
  settings_.LinksOnce = false;
  settings_.DiskUsage = true;
  struct stat sparse;
  ASSERT_EQ(::stat((dir_ + "sparse").c_str(), &sparse), 0);
  const TreeNode* disk = Scan();
  // st_blocks counts units of 512 bytes, whatever block size the file system has.
  EXPECT_EQ(Child(disk, "sparse")->Size, sparse.st_blocks * 512);
  EXPECT_LT(Child(disk, "sparse")->Size, 1 << 20);
  EXPECT_EQ(Child(disk, "three")->Size % 512, 0);
}

// The ncdu export keeps every entry's facts, the start folder's and the folders' own included.
TEST_P(ScannerTest, TheNcduExportKeepsTheFactsOfEveryEntry) {
  MakeFile(dir_ + "sub/file", 12);
  settings_.ResultType = ResultKind::kNcdu;
  const TreeNode* root = Scan();
  struct stat folder;
  ASSERT_EQ(::stat(dir_.c_str(), &folder), 0);
  ASSERT_NE(root->Facts(), nullptr);
  // A stat call made by the test itself gives the values to compare with.
  EXPECT_EQ(root->Facts()->inode, folder.st_ino);
  EXPECT_EQ(root->Facts()->device, folder.st_dev);
  const TreeNode* sub = Child(root, "sub");
  ASSERT_NE(sub->Facts(), nullptr);
  EXPECT_TRUE(S_ISDIR(sub->Facts()->mode));
  const EntryFacts* file = Child(sub, "file")->Facts();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->apparent_size, 12);
  EXPECT_EQ(file->links, 1u);
  // The file was made by this process, so its owner is the effective user.
  EXPECT_EQ(file->uid, ::geteuid());
  EXPECT_EQ(Child(sub, "file")->Size, 12);
}

TEST_P(ScannerTest, MissingStartFolderGivesTheRootAlone) {
  settings_.ScanDir = dir_ + "missing/";
  // Differs from ScanDir to show that the root is named after StartDir, while the error report
  // below carries the path that was read.
  settings_.StartDir = "/SHOWN/";
  settings_.ResultType = ResultKind::kFlat;
  settings_.ColumnKinds = {ColumnKind::kCreationTime, ColumnKind::kLastWriteTime,
                           ColumnKind::kAttributes};

  const TreeNode* root = Scan();
  EXPECT_EQ(root->Name(), "/SHOWN/");
  EXPECT_EQ(tree_.root(), root);
  EXPECT_TRUE(root->IsDir);
  EXPECT_EQ(root->FirstChild, nullptr);
  // The columns ask for times and attributes, but there is no folder to take them from, so the
  // fields stay at zero.
  EXPECT_EQ(root->CreationTime, 0u);
  EXPECT_EQ(root->LastWriteTime, 0u);
  EXPECT_EQ(root->Attributes, 0u);
  EXPECT_THAT(observer_.unreadable, ElementsAre(std::make_pair(dir_ + "missing/", ENOENT)));
}

TEST_P(ScannerTest, RootTakesTimesAndAttributesFromTheStartFolderUnlessHidden) {
  MakeFolder(dir_ + "plain");
  MakeFolder(dir_ + ".secret");
  MakeFile(dir_ + ".secret/inside");
  SetMtime(dir_ + "plain", 1'200'000'000);
  // The link's own name has no dot, yet scanning through it must give the same bare root as
  // scanning .secret directly.
  ASSERT_EQ(::symlink(".secret", (dir_ + "alias").c_str()), 0);
  const struct {
    std::string folder;
    uint32_t attributes;
    bool has_times;
  } kCases[] = {{"plain/", kAttrDirectory, true}, {".secret/", 0, false}, {"alias/", 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.folder);
    settings_.ScanDir = dir_ + c.folder;
    const TreeNode* root = Scan();
    EXPECT_EQ(root->Attributes, c.attributes);
    // Zero means that no time was taken, so the check is whether one is there; the exact value is
    // compared after the loop.
    EXPECT_EQ(root->LastWriteTime != 0, c.has_times);
    EXPECT_EQ(root->CreationTime != 0, c.has_times);
  }
  EXPECT_THAT(ChildNames(tree_.root()), ElementsAre("inside"));  // a hidden start folder is listed
  settings_.ScanDir = dir_ + "plain/";
  EXPECT_EQ(Scan()->LastWriteTime, FileTimeFromUnix(1'200'000'000, 0));
}

TEST_P(ScannerTest, StopBeforeTheScanListsNothing) {
  MakeFile(dir_ + "file");
  stop_ = true;
  const TreeNode* root = Scan();
  EXPECT_EQ(root->FirstChild, nullptr);
  // Not even the start folder is reported, so the flag is looked at before the first folder is
  // entered.
  EXPECT_THAT(observer_.folders, IsEmpty());
}

TEST_P(ScannerTest, StopDuringTheScanFinishesTheFoldersUnderWay) {
  for (const char* folder : {"a", "b", "c"}) {
    MakeFolder(dir_ + folder);
    MakeFile(dir_ + folder + "/file");
    MakeFile(dir_ + folder + "_file");
  }
  // The start folder is the first one counted, which makes the first subfolder number 2.
  observer_.stop_on_folder = 2;  // stop once the first subfolder is entered

  const TreeNode* root = Scan();
  // The start folder was listed in full before the stop, so all three subfolders have nodes,
  // entered or not.
  EXPECT_THAT(ChildNames(root), ElementsAre("a_file", "b_file", "c_file", "a", "b", "c"));
  int listed = 0;
  // Each subfolder holds one file, so a child shows that it was entered; the comparison adds 1 or
  // 0.
  for (const char* folder : {"a", "b", "c"}) listed += Child(root, folder)->FirstChild != nullptr;
  // On one thread the stop comes before the next folder; on several, folders that other workers
  // had already begun are finished too, and none is begun after it.
  if (GetParam() == 1) {
    EXPECT_EQ(listed, 1);
  } else {
    EXPECT_GE(listed, 1);
  }
  // The 1 is the start folder. Every folder reported as entered was also listed to its end.
  EXPECT_EQ(observer_.folders.size(), 1u + listed);
}

TEST_P(ScannerTest, ReportsEveryListedFolderAndCountsEntries) {
  MakeFolder(dir_ + "sub");
  MakeFolder(dir_ + "sub/deeper");
  MakeFile(dir_ + "sub/deeper/file");
  MakeFile(dir_ + "skipped.log");
  settings_.FileMask = "file";
  settings_.MaskList = {"file"};

  Scan();
  EXPECT_THAT(observer_.folders, UnorderedElementsAre(dir_, dir_ + "sub/", dir_ + "sub/deeper/"));
  // Counts sub, deeper and file; skipped.log does not pass the mask and is no entry of the report.
  EXPECT_EQ(entries_, 3u);
  // Counts the start folder too, beside sub and deeper.
  EXPECT_EQ(folders_, 3u);
}

TEST_P(ScannerTest, ListsDownTo255LevelsBeyondThePathLimit) {
  constexpr int kDepth = 300;
  const std::string name(20, 'n');
  int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The full path would reach 300 times 21 characters, more than the system takes in one call.
  // Each level is therefore made relative to the open folder above it, with that descriptor closed
  // at once.
  for (int level = 1; level <= kDepth; ++level) {
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << level;
    const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    ASSERT_GE(child, 0) << level;
    fd = child;
  }
  ::close(fd);

  // Also where far fewer descriptors may be open than there are levels: the folders deeper down
  // are then opened from the nearest level still held, one component at a time.
  for (const rlim_t open_files : {RLIM_INFINITY, rlim_t{48}}) {
    SCOPED_TRACE(open_files);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit limited = saved;
    // Never goes above the limit in force, so the first round with RLIM_INFINITY runs with the
    // saved value unchanged. Only the soft limit moves, which allows it to be raised again
    // afterwards.
    limited.rlim_cur = std::min(saved.rlim_cur, open_files);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
    observer_.unreadable.clear();
    const TreeNode* node = Scan();
    // Restored before the results are checked, so a failed check cannot leave the lowered limit to
    // later tests.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    int depth = 0;
    // Each folder holds a single child, so following the first one measures the depth.
    while (node->FirstChild != nullptr) {
      node = node->FirstChild;
      ++depth;
    }
    EXPECT_EQ(depth, 256);  // the folder at level 256 is listed as an entry, not entered
    EXPECT_THAT(observer_.unreadable, IsEmpty());
    // The start folder and levels 1 to 255 were entered.
    EXPECT_EQ(folders_, 256u);
  }
}

TEST(ScanNeedsTest, AsksOnlyForTheFactsTheReportUses) {
  // A fact is needed when the sort order uses it or a column shows it. Columns count for the flat
  // and HTML reports only: the first case names size and attributes in a tree sorted by name and
  // needs neither.
  const struct {
    const char* name;
    int32_t result_type;
    int32_t sort_mode;
    std::array<ColumnKind, kColumnSlots> columns;
    bool size, creation_time, last_write_time, attributes;
  } kCases[] = {
      {"tree by name",
       0,
       1,
       {ColumnKind::kName, ColumnKind::kSize, ColumnKind::kAttributes},
       false,
       false,
       false,
       false},
      {"tree by size", 0, 2, {}, true, false, false, false},
      {"tree by creation", 0, 3, {}, false, true, false, false},
      {"tree by modification", 0, 4, {}, false, false, true, false},
      {"flat with size", 1, 0, {ColumnKind::kName, ColumnKind::kSize}, true, false, false, false},
      {"html with times",
       2,
       -1,
       {ColumnKind::kCreationTime, ColumnKind::kNone, ColumnKind::kLastWriteTime},
       false,
       true,
       true,
       false},
      {"flat with attributes", 1, 1, {ColumnKind::kAttributes}, false, false, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ReportSettings settings;
    settings.ResultType = static_cast<ResultKind>(c.result_type);
    // Takes a plain number, so the table can hold -1, which is no known order and asks for no
    // fact.
    settings.SortMode = OptionFromIndex<SortOrder>(c.sort_mode);
    settings.ColumnKinds = c.columns;
    const ScanNeeds needs = ScanNeeds::For(settings);
    EXPECT_EQ(needs.size, c.size);
    EXPECT_EQ(needs.creation_time, c.creation_time);
    EXPECT_EQ(needs.last_write_time, c.last_write_time);
    EXPECT_EQ(needs.attributes, c.attributes);
  }
}

}  // namespace
}  // namespace kesh
