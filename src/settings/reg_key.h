// One registry key as data: its values and its subkeys, both found by name without regard to case
// (simple case folding) and kept in the case and the order in which they were first stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kesh {

enum class RegType : uint32_t {
  kNone = 0,
  kString = 1,        // REG_SZ, UTF-8 text
  kExpandString = 2,  // REG_EXPAND_SZ, UTF-8 text
  kBinary = 3,
  kDword = 4,  // four bytes, little-endian
  kMultiString = 7,
  kQword = 11,
};

struct RegValue {
  RegType type = RegType::kNone;
  std::string data;  // text for the two string types, raw bytes otherwise
  bool operator==(const RegValue&) const = default;
};

// The most names a key path may hold, its hive included: the system registry's own depth limit.
inline constexpr size_t kMaxKeyDepth = 512;

// Splits a key path below a hive ("Software\Ostrevan\KeshArborix") into its names; nothing when
// the path is empty, has an empty name (a leading, trailing or doubled "\") or a name with a line
// break, or is deeper than a hive's keys may be (kMaxKeyDepth - 1 names).
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path);

// A key finds its direct subkeys through an index on their folded names, so a key with many
// subkeys (thousands of presets) is read in linear time. The names of subkeys are therefore fixed
// once they are added; only a key that is no one's subkey may be renamed.
struct RegKey {
  RegKey() = default;
  explicit RegKey(std::string key_name) : name(std::move(key_name)) {}

  std::string name;
  std::vector<std::pair<std::string, RegValue>> values;

  const std::vector<RegKey>& subkeys() const { return subkeys_; }
  // The direct subkey of that name, or null.
  RegKey* FindSubkey(std::string_view subkey_name);
  const RegKey* FindSubkey(std::string_view subkey_name) const;
  // The direct subkey of that name, added when missing.
  RegKey& AddSubkey(std::string_view subkey_name);
  // The key at a path of names below this one, or null.
  RegKey* FindPath(const std::vector<std::string_view>& names);
  const RegKey* FindPath(const std::vector<std::string_view>& names) const;
  // The key at a path of names below this one, with the missing keys on the way added.
  RegKey& AddPath(const std::vector<std::string_view>& names);
  // Removes the key at a path of names below this one (with all its subkeys); false when missing.
  bool RemovePath(const std::vector<std::string_view>& names);

  const RegValue* FindValue(std::string_view value_name) const;
  // Creates or replaces the value; a replaced value keeps the case of its stored name.
  void SetValue(std::string_view value_name, RegValue value);
  // Removes the value; false when there was none.
  bool DeleteValue(std::string_view value_name);

  bool operator==(const RegKey& other) const {
    return name == other.name && values == other.values && subkeys_ == other.subkeys_;
  }

 private:
  std::vector<RegKey> subkeys_;
  std::unordered_map<std::u32string, size_t> subkey_index_;  // folded name: place in subkeys_
};

}  // namespace kesh
