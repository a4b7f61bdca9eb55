// The registry interface of the preset store: keys with case-insensitive names that keep the case
// they were first stored in, holding typed values. Registry is the per-operation object (one open
// key at a time, as the store uses it); RegistryBackend is where the keys live: a per-user file,
// or memory (tests and the command line's typed values).
//
// A backend offers two primitives, a snapshot of all keys and one read-modify-write of all keys;
// the file backend makes each update one locked rewrite of the file. Registry gathers the writes
// made while a key is open and stores them in one update when the key is closed, so saving a
// whole preset rewrites the file once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "settings/reg_key.h"

namespace kesh {

// A raised registry failure; what() is the message the standard error box shows, e.g.
// "Invalid data type for 'SortMode'".
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the keys live. Paths are key paths below the root with "\" between names
// ("Software\Ostrevan\KeshArborix\NamedSettings\Архив"); a path with an empty name selects no key.
class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;

  // All keys as they are stored now, as the subkeys of an unnamed root. Throws RegistryError when
  // the stored keys are damaged; keys that cannot be read at all count as none.
  virtual RegKey Read() = 0;
  // One read-modify-write: change edits the stored keys and returns whether it changed anything;
  // a change is stored as a whole. False when it cannot be stored. Throws RegistryError when the
  // stored keys are damaged, leaving them as they were.
  virtual bool Update(const std::function<bool(RegKey& root)>& change) = 0;

  // Single-step conveniences over the two primitives.
  bool KeyExists(std::string_view path);
  // Creates the key and its missing parents; false when it cannot.
  bool CreateKey(std::string_view path);
  // The values of a key, or nothing when the key does not exist.
  std::optional<std::vector<std::pair<std::string, RegValue>>> ReadValues(std::string_view path);
  // The names of a key's direct subkeys, in the case they were stored in.
  std::vector<std::string> SubkeyNames(std::string_view path);
  // Sets one value of an existing key; throws RegistryError("Failed to set data for '<name>'")
  // when it cannot be stored.
  void SetValue(std::string_view path, std::string_view name, const RegValue& value);
  void DeleteValue(std::string_view path, std::string_view name);
  // Removes the key with all its subkeys; false when there was none or it could not be removed.
  bool DeleteKey(std::string_view path);
};

// The registry object: opens one key, reads and writes its values.
class Registry {
 public:
  explicit Registry(RegistryBackend& backend) : backend_(backend) {}
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  // Closes the key like CloseKey; a failure to store its writes is dropped here (call CloseKey to
  // see it).
  ~Registry();

  // Opens the key (creating it and its parents when create is set), closing the open one first;
  // when it fails, no key is open. Throws RegistryError when the stored keys are damaged.
  bool OpenKey(std::string_view path, bool create);
  // Stores the writes made since the key was opened in one update, then closes the key. Throws
  // "Failed to set data for '%s'" naming the first write when they cannot be stored.
  void CloseKey();
  bool ValueExists(std::string_view name) const;
  // Empty when missing, without data or no key open; throws "Invalid data type for '%s'" when the
  // value holds data and is not a string.
  std::string ReadString(std::string_view name) const;
  // Throws "Invalid data type for '%s'" for a text or other data that is no DWORD, and "Failed to
  // get data for '%s'" when the value is missing or its data (not a text) is longer than four
  // bytes.
  int32_t ReadInteger(std::string_view name) const;
  bool ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }
  // Copies the value's bytes over buffer; a missing value leaves it untouched. Throws "Invalid
  // data type for '%s'" when the value is longer than size, or is a string or a DWORD.
  void ReadBinaryData(std::string_view name, uint8_t* buffer, size_t size) const;
  bool ReadBoolDefault(std::string_view name, bool fallback) const;
  int32_t ReadIntegerDefault(std::string_view name, int32_t fallback) const;

  // The writes throw "Failed to set data for '%s'" when no key is open.
  void WriteString(std::string_view name, std::string_view text);
  void WriteInteger(std::string_view name, int32_t value);
  void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
  void WriteBinaryData(std::string_view name, const uint8_t* data, size_t size);
  // Removes the value; a missing value (or no key open) is no error.
  void DeleteValue(std::string_view name);
  // Removes the key at the path (below the root) with all its subkeys, at once.
  bool DeleteKey(std::string_view path);
  // The names of the open key's direct subkeys; empty when no key is open.
  std::vector<std::string> GetKeyNames() const;

 private:
  // A write waiting for CloseKey; no value means the value is deleted.
  struct PendingWrite {
    std::string name;
    std::optional<RegValue> value;
  };

  const RegValue* Find(std::string_view name) const;
  void Write(std::string_view name, RegValue value);

  RegistryBackend& backend_;
  std::optional<std::string> open_path_;
  RegKey open_key_;  // the open key as it was read, with this object's writes applied
  std::vector<PendingWrite> pending_;
};

}  // namespace kesh
