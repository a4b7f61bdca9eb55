/*
 * Checks which names NameFilter lists as files and enters as folders, and how it reports an
 * invalid mask. Masks builds the settings for both tests; the first runs a table of cases through
 * the two questions, the second turns the thrown MaskError into text it can compare.
 */
#include "tree/name_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesh {
namespace {

// The mask text and its pieces are separate fields, and nothing here splits one into the other, so
// the caller passes both.
ReportSettings Masks(std::string file_mask, std::vector<std::string> file_masks,
                     std::vector<std::string> exclude) {
  ReportSettings settings;
  settings.FileMask = std::move(file_mask);
  settings.MaskList = std::move(file_masks);
  settings.ExcludeList = std::move(exclude);
  return settings;
}

TEST(NameFilterTest, FileMasksChooseFilesAndExcludeMasksLeaveOutBoth) {
  const struct {
    const char* what;
    ReportSettings settings;
    const char* name;
    bool file_listed;
    bool folder_entered;
  } cases[] = {
      {"nothing excluded", Masks("*.*", {"*.*"}, {}), ".git", true, true},
      {"a folder's name", Masks("*.*", {"*.*"}, {".git", "node_modules"}), "node_modules", false,
       false},
      {"excluded in any case of Latin letters", Masks("*.*", {"*.*"}, {"*.tmp"}), "A.TMP", false,
       false},
      {"the file mask never refuses a folder", Masks("*.c", {"*.c"}, {"*.tmp"}), "src", false,
       true},
      {"both masks must let a file pass", Masks("*.c;*.tmp", {"*.c", "*.tmp"}, {"*.tmp"}), "x.tmp",
       false, false},
      {"empty pieces exclude nothing", Masks("*.*", {"*.*"}, {"", ""}), "a", true, true},
  };
  for (const auto& c : cases) {
    const NameFilter names(c.settings);
    EXPECT_EQ(names.ListsFile(c.name), c.file_listed) << c.what;
    EXPECT_EQ(names.EntersFolder(c.name), c.folder_entered) << c.what;
  }
  // A filter built without settings lets every name pass.
  const NameFilter everything;
  EXPECT_TRUE(everything.ListsFile("x") && everything.EntersFolder("x"));
}

TEST(NameFilterTest, AnInvalidMaskOfEitherKindIsNamed) {
  const auto error_of = [](const ReportSettings& settings) -> std::string {
    try {
      NameFilter names(settings);
    } catch (const MaskError& error) {
      return error.what();
    }
    // Stands for masks that compiled without an error.
    return "";
  };
  // The mask has two characters, so position 3 is just past its end, where the closing bracket is
  // missed.
  EXPECT_EQ(error_of(Masks("*.*", {"*.*"}, {".git", "[a"})), "'[a' is an invalid mask at (3)");
  // With a bad mask of each kind, the file mask is the one named.
  EXPECT_EQ(error_of(Masks("[b;x", {"[b", "x"}, {"[a"})), "'[b' is an invalid mask at (3)");
  EXPECT_EQ(error_of(Masks("*.*", {"[b"}, {})), "") << "\"*.*\" compiles no file mask";
}

}  // namespace
}  // namespace kesh
