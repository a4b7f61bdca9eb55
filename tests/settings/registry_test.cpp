/*
 * Exercises Registry on top of in-memory keys. Writes to an open key are visible to its own reads
 * at once but reach the backend only at CloseKey, in one Update, while a new key is created there
 * during OpenKey. The tests therefore inspect the backend before and after closing, and a subclass
 * counts or refuses updates. Others cover the shared read table, case-insensitive names and paths
 * that select no key.
 */
#include "settings/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/memory_registry.h"
#include "settings/registry_read_cases.h"
#include "settings_test_support.h"

namespace kesh {
namespace {

using test_support::Bytes;
using test_support::Dword;
using test_support::Str;
using ::testing::ElementsAre;

constexpr const char* kKey = "Software\\Test";

// Memory keys that count the updates made to them, and can refuse to store any.
class CountingRegistry : public MemoryRegistry {
 public:
  // Counts the attempt even when it is refused, and a refused change is never run.
  bool Update(const std::function<bool(RegKey& root)>& change) override {
    ++updates;
    return writable && MemoryRegistry::Update(change);
  }
  int updates = 0;
  bool writable = true;
};

RegKey KeyWith(std::vector<std::pair<std::string, RegValue>> values) {
  RegKey root;
  root.AddPath(*SplitKeyPath(kKey)).values = std::move(values);
  return root;
}

using test_support::Outcome;
using test_support::ReadCase;

class RegistryReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RegistryReadTest, FollowsTheReadRules) {
  MemoryRegistry backend(KeyWith(test_support::RegistryReadFixture()));
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey(kKey, false));
  EXPECT_EQ(Outcome(registry, GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryReadTest,
                         ::testing::ValuesIn(test_support::RegistryReadCases()));

TEST(RegistryTest, WithNoKeyOpenReadsFindNothingAndWritesFail) {
  MemoryRegistry backend(KeyWith({{"Text", Str("x")}}));
  Registry registry(backend);
  EXPECT_FALSE(registry.OpenKey("Software\\Other", false));
  EXPECT_FALSE(registry.ValueExists("Text"));
  EXPECT_EQ(registry.ReadString("Text"), "");
  EXPECT_EQ(registry.ReadIntegerDefault("Text", 3), 3);
  EXPECT_TRUE(registry.GetKeyNames().empty());
  // EXPECT_THROW looks only at the type, so the inner handler checks the message and throws again
  // to let the outer check see the error.
  EXPECT_THROW(
      {
        try {
          registry.WriteString("StartDir", "/");
        } catch (const RegistryError& error) {
          EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
          throw;
        }
      },
      RegistryError);
  EXPECT_FALSE(backend.KeyExists("Software\\Other"));
}

TEST(RegistryTest, WritesAreStoredTogetherWhenTheKeyCloses) {
  CountingRegistry backend;
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  EXPECT_EQ(backend.updates, 1);  // the key was created
  registry.WriteString("Text", "Архив");
  registry.WriteInteger("Number", -1);
  registry.WriteBool("Flag", true);
  const uint8_t bytes[2] = {1, 4};
  registry.WriteBinaryData("Bytes", bytes, 2);
  registry.DeleteValue("Flag");
  // The open key sees its own writes at once.
  EXPECT_EQ(registry.ReadInteger("number"), -1);
  EXPECT_FALSE(registry.ValueExists("Flag"));
  // The key itself already exists in the backend, so this reads an empty list of values rather
  // than a missing one.
  EXPECT_TRUE(backend.ReadValues(kKey)->empty());
  registry.CloseKey();

  // Five pending changes cost one update. Flag was written and deleted before closing, so it is
  // not stored, and -1 is kept as the 32-bit pattern 0xFFFFFFFF.
  EXPECT_EQ(backend.updates, 2);
  EXPECT_THAT(*backend.ReadValues(kKey),
              ElementsAre(std::pair<std::string, RegValue>{"Text", Str("Архив")},
                          std::pair<std::string, RegValue>{"Number", Dword(0xFFFFFFFF)},
                          std::pair<std::string, RegValue>{"Bytes", Bytes("\x01\x04")}));
}

TEST(RegistryTest, ClosingKeepsChangesMadeMeanwhileByOthers) {
  MemoryRegistry backend;
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.WriteString("Mine", "1");
  // Arrives after the key was opened. Closing must apply only its own changes to the current
  // values; storing the set seen at opening would lose this one.
  backend.SetValue(kKey, "Theirs", Str("2"));
  registry.CloseKey();
  EXPECT_EQ(backend.ReadValues(kKey)->size(), 2u);
}

TEST(RegistryTest, AStoreThatRefusesWritesOpensNoNewKeyAndFailsTheClose) {
  CountingRegistry backend;
  backend.CreateKey(kKey);
  // Set after the key is created: opening that existing key still succeeds below, while a new one
  // is refused.
  backend.writable = false;
  Registry registry(backend);
  EXPECT_FALSE(registry.OpenKey("Software\\New", true));

  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.WriteString("StartDir", "/");
  registry.WriteString("MaxLevel", "3");
  try {
    registry.CloseKey();
    FAIL() << "CloseKey stored nothing and said nothing";
  } catch (const RegistryError& error) {
    // Two writes are lost, and the error names the first.
    EXPECT_STREQ(error.what(), "Failed to set data for 'StartDir'");
  }
  EXPECT_FALSE(registry.ValueExists("StartDir"));  // the key is closed all the same
}

TEST(RegistryTest, KeyNamesIgnoreCaseAndKeepTheirFirstCase) {
  MemoryRegistry backend;
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey("Software\\Настройки\\Архив", true));
  registry.WriteString("Value", "first");
  registry.CloseKey();
  ASSERT_TRUE(registry.OpenKey("SOFTWARE\\НАСТРОЙКИ\\архив", true));
  EXPECT_EQ(registry.ReadString("VALUE"), "first");
  registry.WriteString("VALUE", "second");
  registry.CloseKey();

  // Opening in another case made no second key. The value name likewise keeps its first case while
  // its data changes.
  EXPECT_EQ(backend.SubkeyNames("software\\настройки"), std::vector<std::string>{"Архив"});
  EXPECT_THAT(*backend.ReadValues("Software\\Настройки\\Архив"),
              ElementsAre(std::pair<std::string, RegValue>{"Value", Str("second")}));
}

TEST(RegistryTest, DeleteKeyRemovesTheWholeSubtree) {
  MemoryRegistry backend;
  backend.CreateKey("Software\\A\\B\\C");
  backend.CreateKey("Software\\A\\D");
  Registry registry(backend);
  ASSERT_TRUE(registry.OpenKey("Software\\A", false));
  // Only direct children are listed, so C is absent.
  EXPECT_EQ(registry.GetKeyNames(), (std::vector<std::string>{"B", "D"}));
  registry.CloseKey();

  EXPECT_TRUE(registry.DeleteKey("software\\a\\b"));
  EXPECT_FALSE(registry.DeleteKey("Software\\A\\B"));
  EXPECT_FALSE(backend.KeyExists("Software\\A\\B\\C"));
  EXPECT_EQ(backend.SubkeyNames("Software\\A"), std::vector<std::string>{"D"});
}

TEST(RegistryTest, PathsWithAnEmptyNameOrALineBreakSelectNoKey) {
  MemoryRegistry backend;
  Registry registry(backend);
  // OpenKey may create keys here, so false means that the path itself is rejected. The empty
  // backend afterwards shows that Software was not left behind by a path that goes wrong later.
  for (const char* path : {"", "Software\\", "\\Software", "Software\\\\A", "Software\\A\nB"}) {
    EXPECT_FALSE(registry.OpenKey(path, true)) << path;
    EXPECT_FALSE(registry.DeleteKey(path)) << path;
  }
  EXPECT_TRUE(backend.Read().subkeys().empty());
}

TEST(RegistryTest, APathDeeperThanAHivesKeysMayBeSelectsNoKey) {
  // Below its hive, a key path holds one name fewer than the registry's limit.
  std::string path = "k";
  // One name is there before the loop, which ends with kMaxKeyDepth - 1 names: a limit of 4 would
  // give k\k\k. One more name is refused below.
  for (size_t names = 1; names < kMaxKeyDepth - 1; ++names) path += "\\k";
  MemoryRegistry backend;
  Registry registry(backend);
  EXPECT_TRUE(registry.OpenKey(path, true));
  EXPECT_FALSE(registry.OpenKey(path + "\\k", true));
  EXPECT_FALSE(backend.KeyExists(path + "\\k"));
}

}  // namespace
}  // namespace kesh
