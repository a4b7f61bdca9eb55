// Folders as the scan reads them on Windows: opened by name from their parent, listed with
// FindFirstFileExW, each entry's facts as the listing gives them (Wine's own: every file archived,
// names with a leading "." hidden, the creation time the write time), paths past MAX_PATH.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <thread>

#include "platform/dir_reader.h"
#include "platform/file_identity.h"
#include "platform/file_status.h"
#include "platform/file_time.h"
#include "platform/folder_open.h"
#include "platform/result_file_open.h"
#include "platform/unique_fd.h"
#include "support/temp_tree.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const uint64_t kStampFileTime = FileTimeFromUnix(kStamp, 0);

std::map<std::string, DirEntry> List(int fd) {
  DirReader reader;
  reader.Start(fd);
  std::map<std::string, DirEntry> entries;
  DirEntry entry;
  while (reader.Next(entry)) {
    entries[std::string(entry.name)] = entry;
    entries[std::string(entry.name)].name = {};
  }
  EXPECT_EQ(reader.error(), 0);
  return entries;
}

class FolderListingTest : public ::testing::Test {
 protected:
  FolderListingTest() {
    MakeFile(temp_ / "a.txt", 10);
    MakeFile(temp_ / ".profile", 3);
    MakeFolder(temp_ / "Папка");
    MakeFile(temp_ / "Папка\\Отчёт 2024.txt", 1234567);
    MakeFile(temp_ / "read only", 1);
    ::SetFileAttributesW(Wide(temp_ / "read only").c_str(), FILE_ATTRIBUTE_READONLY);
  }
  ~FolderListingTest() override {
    ::SetFileAttributesW(Wide(temp_ / "read only").c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  TempDir temp_;
};

TEST_F(FolderListingTest, EntriesComeWithTheirTypesAndAttributesAsWindowsGivesThem) {
  const UniqueFd folder(OpenFolder(temp_.path()));
  ASSERT_TRUE(folder);
  const auto entries = List(folder.get());
  ASSERT_EQ(entries.size(), 6u);  // "." and ".." too
  EXPECT_EQ(entries.at("Папка").type, kEntryTypeDir);
  EXPECT_EQ(entries.at("Папка").attributes, kFileAttributeDirectory);
  EXPECT_EQ(entries.at("a.txt").type, kEntryTypeFile);
  EXPECT_EQ(entries.at("a.txt").attributes, kFileAttributeArchive);
  EXPECT_EQ(entries.at(".profile").attributes, kFileAttributeArchive | kFileAttributeHidden);
  EXPECT_EQ(entries.at("read only").attributes, kFileAttributeReadOnly | kFileAttributeArchive);
  EXPECT_EQ(entries.at("a.txt").inode, 0u);
}

// Each entry carries its facts, and ReadFileStatus answers for every entry listed from a folder
// descriptor with the facts of that listing, on any thread; names not listed are looked up.
TEST_F(FolderListingTest, FactsComeWithTheListing) {
  const UniqueFd folder(OpenFolder(temp_.path()));
  const UniqueFd sub(OpenSubfolder(folder.get(), "Папка"));
  ASSERT_TRUE(sub);
  const unsigned all =
      kStatusType | kStatusSize | kStatusCreationTime | kStatusLastWriteTime | kStatusAttributes;
  DirReader reader;
  reader.Start(sub.get());
  DirEntry entry;
  FileStatus carried;
  while (reader.Next(entry)) {
    ASSERT_NE(entry.status, nullptr);
    if (entry.name == "Отчёт 2024.txt") carried = *entry.status;
  }
  EXPECT_FALSE(carried.is_dir);
  EXPECT_EQ(carried.size, 1234567);
  EXPECT_EQ(carried.last_write_time, kStampFileTime);
  EXPECT_EQ(carried.creation_time, kStampFileTime);  // Wine keeps no creation time of its own
  EXPECT_EQ(carried.attributes, kFileAttributeArchive);

  // The file grows after the listing: the facts stay those of the listing.
  MakeFile(temp_ / "Папка\\Отчёт 2024.txt", 7);
  MakeFile(temp_ / "Папка\\new.txt", 3);
  FileStatus asked;
  std::thread([&] {
    EXPECT_EQ(ReadFileStatus(sub.get(), "Отчёт 2024.txt", kStatusSize, false, asked), 0);
  }).join();
  EXPECT_EQ(asked.size, 1234567);
  EXPECT_EQ(asked.last_write_time, 0u);  // not asked for
  ASSERT_EQ(ReadFileStatus(sub.get(), "new.txt", all, false, asked), 0);
  EXPECT_EQ(asked.size, 3);
  EXPECT_EQ(asked.attributes, kFileAttributeArchive);
  ASSERT_EQ(ReadFileStatus(kCurrentFolderFd, temp_.path().c_str(), all, true, asked), 0);
  EXPECT_TRUE(asked.is_dir);
  EXPECT_EQ(ReadFileStatus(folder.get(), "missing", all, false, asked), ENOENT);
}

TEST_F(FolderListingTest, OnlyFoldersOpenAsFolders) {
  const UniqueFd folder(OpenFolder(temp_.path()));
  errno = 0;
  EXPECT_EQ(OpenSubfolder(folder.get(), "a.txt"), -1);
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_EQ(OpenSubfolder(folder.get(), "missing"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(OpenFolder(temp_ / "missing"), -1);
  EXPECT_EQ(errno, ENOENT);
  DirReader reader;
  reader.Start(1);  // no folder
  DirEntry entry;
  EXPECT_FALSE(reader.Next(entry));
  EXPECT_EQ(reader.error(), EBADF);
}

TEST_F(FolderListingTest, AFolderIsHiddenByItsAttributes) {
  MakeFolder(temp_ / ".config");
  MakeFolder(temp_ / "System Volume");
  ::SetFileAttributesW(Wide(temp_ / "System Volume").c_str(), FILE_ATTRIBUTE_SYSTEM);
  EXPECT_TRUE(IsHiddenFolder(temp_ / ".config"));  // Wine hides names with a leading "."
  EXPECT_TRUE(IsHiddenFolder(temp_ / "System Volume"));
  EXPECT_FALSE(IsHiddenFolder(temp_ / "Папка"));
  EXPECT_FALSE(IsHiddenFolder(temp_ / "missing"));
}

// Folders 40 levels deep, 800 characters and more: far past MAX_PATH.
TEST(LongPathTest, FoldersPastMaxPathOpenAndList) {
  TempDir temp;
  std::string relative;
  for (int level = 0; level < 40; ++level)
    relative += "folder with a long name " + std::to_string(level) + "\\";
  MakeFile(temp / (relative + "deep.txt"), 5);
  UniqueFd folder(OpenFolder(temp.path()));
  for (size_t start = 0; start < relative.size();) {
    const size_t end = relative.find('\\', start);
    folder = UniqueFd(OpenSubfolder(folder.get(), relative.substr(start, end - start).c_str()));
    ASSERT_TRUE(folder) << relative.substr(start, end - start);
    start = end + 1;
  }
  const auto entries = List(folder.get());
  ASSERT_TRUE(entries.contains("deep.txt"));
  FileStatus status;
  EXPECT_EQ(ReadFileStatus(folder.get(), "deep.txt", kStatusSize, false, status), 0);
  EXPECT_EQ(status.size, 5);
  const UniqueFd direct(OpenFolder(temp / relative));
  EXPECT_TRUE(direct);
}

// The result file is known among the entries however it was named: by a relative path in
// another case, or by its short name.
TEST(FileIdentityTest, TheOpenResultFileIsRecognisedAmongTheEntries) {
  TempDir temp;
  MakeFile(temp / "A Long Report Name.txt", 0);
  MakeFile(temp / "other.txt", 0);
  wchar_t short_name[MAX_PATH];
  ::GetShortPathNameW(Wide(temp / "A Long Report Name.txt").c_str(), short_name, MAX_PATH);
  std::string reason;
  for (const std::string& name : {temp / "a long report NAME.TXT", Utf8(short_name)}) {
    SCOPED_TRACE(name);
    const UniqueFd result(OpenResultFile(name, reason));
    FileIdentity identity;
    ASSERT_TRUE(FileIdentityOf(result.get(), identity));
    EXPECT_EQ(identity.name, "A Long Report Name.txt");
    const UniqueFd folder(OpenFolder(temp.path()));
    DirReader reader;
    reader.Start(folder.get());
    DirEntry entry;
    std::vector<std::string> matches;
    while (reader.Next(entry))
      if (EntryIsFile(folder.get(), entry, identity)) matches.emplace_back(entry.name);
    EXPECT_THAT(matches, ElementsAre("A Long Report Name.txt"));
  }
  FileIdentity identity;
  const UniqueFd device(OpenResultFile("NUL", reason));
  EXPECT_FALSE(FileIdentityOf(device.get(), identity));
}

}  // namespace
}  // namespace kesh::test_support
