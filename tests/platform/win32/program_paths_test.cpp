// The program's own place on Windows: its data folder is the folder it was copied to.
#include "platform/program_paths.h"

#include <gtest/gtest.h>

#include "platform/paths.h"

namespace kesh {
namespace {

TEST(WindowsProgramPathsTest, TheDataFolderIsTheProgramsOwn) {
  const std::string program = ProgramFile();
  EXPECT_EQ(ExtractFileName(program), "kesh_platform_tests.exe");
  EXPECT_EQ(program.substr(1, 2), ":\\");
  EXPECT_EQ(ProgramDataFolder(), ExtractFileDir(program) + "\\");
  EXPECT_EQ(CurrentFolder().substr(1, 2), ":\\");
}

}  // namespace
}  // namespace kesh
