// The two buttons of the page "Проводник": the folder action added for the running program file
// and removed again, in the folders of a temporary user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_paths.h"
#include "support/temp_tree.h"
#include "window/window_test_support.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (!entry.is_directory()) files.push_back(entry.path().string());
  return files;
}

WindowEnvironment EnvironmentWithPlaces(const std::string& home) {
  WindowEnvironment env = TestEnvironment();
  env.places = {home + "/data", home + "/config", {home + "/etc"}};
  return env;
}

TEST(ExplorerCommandsTest, TheActionStartsTheRunningProgramAndGoesAgain) {
  TempDir home;
  WindowHarness window(nullptr, EnvironmentWithPlaces(home.path()));
  window.form().ButtonIntegrate.Click();
  window.form().ButtonIntegrate.Click();  // replaces, no error
  const std::vector<std::string> files = FilesBelow(home.path());
  ASSERT_FALSE(files.empty());
  // Every file but the list of the folders made for them names the program.
  for (const std::string& file : files) {
    if (file.ends_with("/Ostrevan/KeshArborix.folders")) continue;
    EXPECT_THAT(ReadFile(file), HasSubstr(ProgramFile())) << file;
  }
  EXPECT_THAT(window.messages.exceptions, IsEmpty());

  window.form().ButtonRemove.Click();
  EXPECT_THAT(FilesBelow(home.path()), IsEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(home / "data"));
  EXPECT_TRUE(std::filesystem::is_empty(home / "config"));
  window.form().ButtonRemove.Click();  // nothing there: silent
  EXPECT_THAT(window.messages.exceptions, IsEmpty());
  EXPECT_THAT(window.messages.errors, IsEmpty());
}

TEST(ExplorerCommandsTest, AFailedWriteIsShownInTheStandardErrorBox) {
  TempDir home;
  WriteFile(home / "file", "");
  WindowHarness window(nullptr, EnvironmentWithPlaces(home / "file"));  // no folder below a file
  window.form().ButtonIntegrate.Click();
  EXPECT_THAT(window.messages.exceptions, ElementsAre("Failed to set data for ''"));
}

}  // namespace
}  // namespace kesh::test_support
