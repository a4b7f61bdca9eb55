/*
 * Turns operations on single keys and values into reads and updates of the whole key tree. The
 * backend helpers split the path, then search a snapshot or run one Update whose callback reports
 * whether it changed anything. Registry works on a private copy of one key: OpenKey takes it,
 * reads look only at it, and writes go both to the copy and to a pending list. CloseKey, also run
 * by OpenKey and the destructor, replays that list on the keys as they are stored by then.
 */
#include "settings/registry.h"

#include <cstring>

namespace kesh {
namespace {

RegistryError ErrorFor(const char* what, std::string_view name) {
  return RegistryError(std::string(what) + " '" + std::string(name) + "'");
}

RegistryError InvalidDataType(std::string_view name) {
  return ErrorFor("Invalid data type for", name);
}
RegistryError FailedToGet(std::string_view name) {
  return ErrorFor("Failed to get data for", name);
}
RegistryError FailedToSet(std::string_view name) {
  return ErrorFor("Failed to set data for", name);
}

bool IsStringType(RegType type) {
  return type == RegType::kString || type == RegType::kExpandString;
}

}  // namespace

bool RegistryBackend::KeyExists(std::string_view path) {
  const auto names = SplitKeyPath(path);
  return names && Read().FindPath(*names) != nullptr;
}

bool RegistryBackend::CreateKey(std::string_view path) {
  const auto names = SplitKeyPath(path);
  if (!names) return false;
  return Update([&](RegKey& root) {
    // This has to be asked before AddPath, after which the key is there in either case. An
    // existing key reports no change.
    const bool existed = root.FindPath(*names) != nullptr;
    root.AddPath(*names);
    return !existed;
  });
}

std::optional<std::vector<std::pair<std::string, RegValue>>> RegistryBackend::ReadValues(
    std::string_view path) {
  const auto names = SplitKeyPath(path);
  if (!names) return std::nullopt;
  // The snapshot is a local, non-const copy, so the values can be moved out of it at the end.
  RegKey root = Read();
  RegKey* key = root.FindPath(*names);
  if (key == nullptr) return std::nullopt;
  return std::move(key->values);
}

std::vector<std::string> RegistryBackend::SubkeyNames(std::string_view path) {
  const auto names = SplitKeyPath(path);
  if (!names) return {};
  const RegKey root = Read();
  const RegKey* key = root.FindPath(*names);
  std::vector<std::string> result;
  if (key != nullptr)
    for (const RegKey& subkey : key->subkeys()) result.push_back(subkey.name);
  return result;
}

void RegistryBackend::SetValue(std::string_view path, std::string_view name,
                               const RegValue& value) {
  const auto names = SplitKeyPath(path);
  // Missing keys on the path are added together with the value. The callback reports a change even
  // when an equal value was already stored.
  const bool stored = names && Update([&](RegKey& root) {
                        root.AddPath(*names).SetValue(name, value);
                        return true;
                      });
  if (!stored) throw FailedToSet(name);
}

void RegistryBackend::DeleteValue(std::string_view path, std::string_view name) {
  const auto names = SplitKeyPath(path);
  if (!names) return;
  Update([&](RegKey& root) {
    RegKey* key = root.FindPath(*names);
    return key != nullptr && key->DeleteValue(name);
  });
}

bool RegistryBackend::DeleteKey(std::string_view path) {
  const auto names = SplitKeyPath(path);
  if (!names) return false;
  // Kept apart from the result of Update, which can be true when the callback changed nothing; a
  // missing key must still give false.
  bool removed = false;
  const bool stored = Update([&](RegKey& root) {
    removed = root.RemovePath(*names);
    return removed;
  });
  return stored && removed;
}

Registry::~Registry() {
  try {
    CloseKey();
  } catch (const RegistryError&) {
    // Reported only to callers of CloseKey; a destructor has no one to tell.
  }
}

bool Registry::OpenKey(std::string_view path, bool create) {
  // Runs before Read, so writes pending for the old key are already in the snapshot taken below.
  // If it throws, the new key is not opened.
  CloseKey();
  const auto names = SplitKeyPath(path);
  if (!names) return false;
  RegKey root = backend_.Read();
  if (RegKey* key = root.FindPath(*names)) {
    open_key_ = std::move(*key);
  } else {
    if (!create) return false;
    // The copy is taken inside the update because the key may have appeared since Read. In that
    // case existed is true, and the copy holds the values it has now.
    std::optional<RegKey> created;
    const bool stored = backend_.Update([&](RegKey& current) {
      const bool existed = current.FindPath(*names) != nullptr;
      created = current.AddPath(*names);
      return !existed;
    });
    if (!stored) return false;
    open_key_ = std::move(*created);
  }
  // Set last, so each earlier return leaves the object with no key open.
  open_path_ = std::string(path);
  return true;
}

void Registry::CloseKey() {
  if (!open_path_) return;
  // Path, copy and pending writes are all taken out of the object before Update runs. If storing
  // fails, the key is closed all the same and a later CloseKey does not try the writes again.
  const std::string path = std::move(*open_path_);
  // The names are views into path, which must therefore outlive the update below. They are used
  // unchecked there, because OpenKey stores a path only after the same split has succeeded.
  const auto names = SplitKeyPath(path);
  // Moving the string out leaves the optional engaged, so only this reset marks the key as closed.
  open_path_.reset();
  open_key_ = RegKey();
  const std::vector<PendingWrite> pending = std::move(pending_);
  pending_.clear();
  if (pending.empty()) return;

  const bool stored = backend_.Update([&](RegKey& root) {
    const bool existed = root.FindPath(*names) != nullptr;
    RegKey& key = root.AddPath(*names);
    // Comparing whole lists catches writes that cancel out: with 0 stored, writing 1 and then 0
    // reports no change. A key that had to be created counts as a change even if its values stay
    // empty.
    const auto before = key.values;
    // Replayed in the order made, so the last write to a name wins; a write followed by a delete
    // leaves no value.
    for (const PendingWrite& write : pending) {
      if (write.value) {
        key.SetValue(write.name, *write.value);
      } else {
        key.DeleteValue(write.name);
      }
    }
    return !existed || key.values != before;
  });
  if (!stored) throw FailedToSet(pending.front().name);
}

const RegValue* Registry::Find(std::string_view name) const {
  return open_path_ ? open_key_.FindValue(name) : nullptr;
}

bool Registry::ValueExists(std::string_view name) const { return Find(name) != nullptr; }

std::string Registry::ReadString(std::string_view name) const {
  const RegValue* value = Find(name);
  // Tested before the type, so a binary value or DWORD without data reads as an empty text instead
  // of throwing.
  if (value == nullptr || value->data.empty()) return {};
  if (!IsStringType(value->type)) throw InvalidDataType(name);
  // The text ends at its first NUL character, as the system's strings do.
  return value->data.substr(0, value->data.find('\0'));
}

int32_t Registry::ReadInteger(std::string_view name) const {
  const RegValue* value = Find(name);
  if (value == nullptr) throw FailedToGet(name);
  // A text is of another type whatever its length; other data first has to fit the number.
  if (IsStringType(value->type)) throw InvalidDataType(name);
  // The order decides the message: eight bytes of QWORD fail as "Failed to get data", four bytes
  // of binary as "Invalid data type".
  if (value->data.size() > 4) throw FailedToGet(name);
  if (value->type != RegType::kDword) throw InvalidDataType(name);
  // Lowest byte first: 2C 01 00 00 gives 0x12C, or 300. A DWORD with fewer bytes leaves the upper
  // bits zero, and one with none reads as 0.
  uint32_t bits = 0;
  for (size_t i = 0; i < value->data.size(); ++i)
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(value->data[i])) << (8 * i);
  return static_cast<int32_t>(bits);
}

void Registry::ReadBinaryData(std::string_view name, uint8_t* buffer, size_t size) const {
  const RegValue* value = Find(name);
  if (value == nullptr) return;
  if (IsStringType(value->type) || value->type == RegType::kDword || value->data.size() > size)
    throw InvalidDataType(name);
  // A shorter value fills only the start of buffer; the bytes after it keep what the caller put
  // there.
  std::memcpy(buffer, value->data.data(), value->data.size());
}

bool Registry::ReadBoolDefault(std::string_view name, bool fallback) const {
  // The fallback stands in only for a missing value; one of the wrong type still throws.
  return ValueExists(name) ? ReadBool(name) : fallback;
}

int32_t Registry::ReadIntegerDefault(std::string_view name, int32_t fallback) const {
  return ValueExists(name) ? ReadInteger(name) : fallback;
}

void Registry::Write(std::string_view name, RegValue value) {
  if (!open_path_) throw FailedToSet(name);
  // The copy is changed first, from a copy of value, because the next line moves value away. This
  // lets reads see the write before it is stored.
  open_key_.SetValue(name, value);
  pending_.push_back({std::string(name), std::move(value)});
}

void Registry::WriteString(std::string_view name, std::string_view text) {
  Write(name, {RegType::kString, std::string(text)});
}

void Registry::WriteInteger(std::string_view name, int32_t value) {
  // Unsigned, so that the shifts work on the plain bit pattern: -2 is stored as FE FF FF FF.
  const auto bits = static_cast<uint32_t>(value);
  std::string data(4, '\0');
  for (size_t i = 0; i < 4; ++i) data[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  Write(name, {RegType::kDword, std::move(data)});
}

void Registry::WriteBinaryData(std::string_view name, const uint8_t* data, size_t size) {
  Write(name, {RegType::kBinary, std::string(reinterpret_cast<const char*>(data), size)});
}

void Registry::DeleteValue(std::string_view name) {
  if (!open_path_) return;
  open_key_.DeleteValue(name);
  // Queued even if the copy has no such value, since the stored key may have gained one after it
  // was opened.
  pending_.push_back({std::string(name), std::nullopt});
}

// Goes straight to the backend and leaves the open copy and pending writes alone. Pending writes
// to a key removed this way create it again at CloseKey.
bool Registry::DeleteKey(std::string_view path) { return backend_.DeleteKey(path); }

std::vector<std::string> Registry::GetKeyNames() const {
  std::vector<std::string> names;
  if (!open_path_) return names;
  // These are the subkeys from when the key was opened; ones added later do not show.
  for (const RegKey& subkey : open_key_.subkeys()) names.push_back(subkey.name);
  return names;
}

}  // namespace kesh
