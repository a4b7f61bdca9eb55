// Folders opened as the scan opens them: by their parent and their own name, links not entered.
#include "platform/folder_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"
#include "support/temp_tree.h"

namespace kesh::test_support {
namespace {

TEST(FolderOpenTest, SubfoldersOpenByNameAndLinksAreNotEntered) {
  TempDir temp;
  MakeFolder(temp / "sub");
  MakeFile(temp / "file");
  ASSERT_EQ(::symlink("sub", (temp / "link").c_str()), 0);
  const UniqueFd folder(OpenFolder(temp.path()));
  ASSERT_TRUE(folder);
  EXPECT_TRUE(UniqueFd(OpenSubfolder(folder.get(), "sub")));
  errno = 0;
  EXPECT_FALSE(UniqueFd(OpenSubfolder(folder.get(), "link")));
  EXPECT_EQ(errno, ENOTDIR);  // O_DIRECTORY is checked before O_NOFOLLOW
  EXPECT_FALSE(UniqueFd(OpenSubfolder(folder.get(), "file")));
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_TRUE(UniqueFd(OpenFolder(temp / "link")));  // the user's own start folder: followed
}

TEST(FolderOpenTest, AFolderIsHiddenByItsRealName) {
  TempDir temp;
  MakeFolder(temp / ".hidden");
  MakeFolder(temp / "shown");
  ASSERT_EQ(::symlink(".hidden", (temp / "alias").c_str()), 0);
  EXPECT_TRUE(IsHiddenFolder(temp / ".hidden"));
  EXPECT_TRUE(IsHiddenFolder(temp / "alias"));
  EXPECT_TRUE(IsHiddenFolder(temp / ".hidden/"));
  EXPECT_FALSE(IsHiddenFolder(temp / "shown"));
  EXPECT_FALSE(IsHiddenFolder(temp / ".hidden/.."));
  EXPECT_FALSE(IsHiddenFolder(temp / "missing"));
}

}  // namespace
}  // namespace kesh::test_support
