// Linux paths: "/" between names, the root "/", the drive part the mount point.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "platform/text_cases.h"
#include "support/temp_tree.h"

namespace kesh {
namespace {

using test_support::ExpectEach;
using test_support::TextCase;

TEST(PathsTest, AddBackslash) {
  const TextCase cases[] = {
      {"/", "/"}, {"/home/", "/home/"}, {"/home", "/home/"}, {"", "/"}, {"a b", "a b/"}};
  ExpectEach(AddBackslash, std::begin(cases), std::end(cases));
}

TEST(PathsTest, RemoveBackslash) {
  const TextCase cases[] = {{"/", "/"}, {"/a/", "/a"}, {"/a//", "/a/"}, {"/a", "/a"},
                            {"", ""},   {"a/", "a"},   {"//", "/"}};
  ExpectEach(RemoveBackslash, std::begin(cases), std::end(cases));
}

dev_t DeviceOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_dev;
}

// The drive of a path is the mount point holding it: the result is a leading part of the path on
// the same device, and the folder above it lies on another one. An empty result means the root's
// file system holds the path.
void ExpectMountPointOf(const std::string& path) {
  SCOPED_TRACE(path);
  const std::string drive = MountPointOf(path);
  if (drive.empty()) {
    EXPECT_EQ(DeviceOf(path), DeviceOf("/"));
    return;
  }
  ASSERT_EQ(path.rfind(drive, 0), 0u);
  ASSERT_TRUE(path.size() == drive.size() || path[drive.size()] == '/');
  EXPECT_EQ(DeviceOf(drive), DeviceOf(path));
  const std::string parent = std::filesystem::path(drive).parent_path().string();
  EXPECT_NE(DeviceOf(parent), DeviceOf(path));
}

TEST(PathsTest, MountPointOfFindsTheMountPoint) {
  EXPECT_EQ(MountPointOf("/"), "");
  EXPECT_EQ(MountPointOf("/proc/self"), "/proc");
  EXPECT_EQ(MountPointOf("/proc/self/"), "/proc");
  EXPECT_EQ(MountPointOf("/proc//self"), "/proc");
  EXPECT_EQ(MountPointOf("/proc"), "/proc");

  const test_support::TempDir temp;
  const std::string folder = temp / "drive test";
  test_support::MakeFolder(folder + "/inner");
  ExpectMountPointOf(folder);
  ExpectMountPointOf(folder + "/inner/");
  if (std::filesystem::is_directory("/dev/shm")) ExpectMountPointOf("/dev/shm");
}

TEST(PathsTest, MountPointOfIsEmptyWhenThePathCannotBeExamined) {
  EXPECT_EQ(MountPointOf("relative/dir"), "");
  EXPECT_EQ(MountPointOf(""), "");
  EXPECT_EQ(MountPointOf("/no such folder/at all"), "");
}

}  // namespace
}  // namespace kesh
