/*
 * Checks that subkey lookup stays right while keys are added, removed and added again, with names
 * compared regardless of case in Latin and Cyrillic alike.
 */
#include "settings/reg_key.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kesh {
namespace {

std::vector<std::string> NamesOf(const RegKey& key) {
  std::vector<std::string> names;
  for (const RegKey& subkey : key.subkeys()) names.push_back(subkey.name);
  return names;
}

TEST(RegKeyTest, SubkeysAreFoundByAnyCaseAfterOthersAreRemoved) {
  RegKey key;
  for (const char* name : {"Альфа", "beta", "Ёлка", "delta", "Omega"}) key.AddSubkey(name);
  EXPECT_EQ(&key.AddSubkey("BETA"), key.FindSubkey("beta"));  // no second key
  // Removing the first key and then a middle one moves the others up, so a lookup that relied on
  // old positions would fail below.
  ASSERT_TRUE(key.RemovePath({"АЛЬФА"}));
  ASSERT_TRUE(key.RemovePath({"DELTA"}));
  EXPECT_FALSE(key.RemovePath({"delta"}));

  EXPECT_EQ(NamesOf(key), (std::vector<std::string>{"beta", "Ёлка", "Omega"}));
  for (const auto& [asked, stored] : std::vector<std::pair<const char*, const char*>>{
           {"Beta", "beta"}, {"ёЛКА", "Ёлка"}, {"oMEGA", "Omega"}}) {
    const RegKey* found = key.FindSubkey(asked);
    ASSERT_NE(found, nullptr) << asked;
    EXPECT_EQ(found->name, stored);
  }
  EXPECT_EQ(key.FindSubkey("Альфа"), nullptr);
  // The removed name returns as a new key, last in order and in its new case.
  key.AddSubkey("альфа");
  EXPECT_EQ(NamesOf(key), (std::vector<std::string>{"beta", "Ёлка", "Omega", "альфа"}));
  EXPECT_EQ(key.FindSubkey("АЛЬФА")->name, "альфа");
}

}  // namespace
}  // namespace kesh
