// The registry interface of the preset store: keys with case-insensitive names that keep the case
// they were first stored in, holding typed values. Registry is the per-operation object (one open
// key at a time, as the store uses it); RegistryBackend is where the keys live: a per-user file,
// or memory (tests and the command line's typed values).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A raised registry failure; what() is the message the standard error box shows, e.g.
// "Invalid data type for 'SortMode'".
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the keys live. Paths are key paths below the root with "\" between names
// ("Software\Ostrevan\KeshArborix\NamedSettings\Архив").
class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;
  // Whether the key exists.
  virtual bool KeyExists(std::string_view path) = 0;
  // Creates the key and its missing parents; false when it cannot.
  virtual bool CreateKey(std::string_view path) = 0;
  // The values of a key, or nothing when the key does not exist.
  virtual std::optional<std::vector<std::pair<std::string, RegValue>>> ReadValues(
      std::string_view path) = 0;
  // The names of a key's direct subkeys, in the case they were stored in.
  virtual std::vector<std::string> SubkeyNames(std::string_view path) = 0;
  // Sets one value of an existing key; throws RegistryError("Failed to set data for '<name>'")
  // when it cannot be stored.
  virtual void SetValue(std::string_view path, std::string_view name, const RegValue& value) = 0;
  virtual void DeleteValue(std::string_view path, std::string_view name) = 0;
  // Removes the key with all its subkeys; false when there was none or it could not be removed.
  virtual bool DeleteKey(std::string_view path) = 0;
};

// The registry object: opens one key, reads and writes its values.
class Registry {
 public:
  explicit Registry(RegistryBackend& backend) : backend_(backend) {}

  // Opens the key (creating it and its parents when create is set); when it fails, no key is open.
  bool OpenKey(std::string_view path, bool create);
  void CloseKey();
  bool ValueExists(std::string_view name) const;
  // Empty when missing, without data or no key open; throws "Invalid data type for '%s'" when the
  // value holds data and is not a string.
  std::string ReadString(std::string_view name) const;
  // Throws when missing ("Failed to get data for '%s'"), longer than four bytes, or not a DWORD
  // ("Invalid data type for '%s'").
  int32_t ReadInteger(std::string_view name) const;
  bool ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }
  // Copies the value's bytes over buffer; a missing value leaves it untouched. Throws when the
  // value is longer than size, or is a string or a DWORD.
  void ReadBinaryData(std::string_view name, uint8_t* buffer, size_t size) const;
  bool ReadBoolDefault(std::string_view name, bool fallback) const;
  int32_t ReadIntegerDefault(std::string_view name, int32_t fallback) const;

  void WriteString(std::string_view name, std::string_view text);
  void WriteInteger(std::string_view name, int32_t value);
  void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
  void WriteBinaryData(std::string_view name, const uint8_t* data, size_t size);
  void DeleteValue(std::string_view name);
  bool DeleteKey(std::string_view path);
  std::vector<std::string> GetKeyNames() const;

 private:
  const RegValue* Find(std::string_view name) const;

  RegistryBackend& backend_;
  std::optional<std::string> open_path_;
  std::vector<std::pair<std::string, RegValue>> values_;  // the open key's values
};

}  // namespace kesh
