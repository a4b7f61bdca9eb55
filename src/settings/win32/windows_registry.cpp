/*
 * Copies a registry subtree into a RegKey tree and writes edits of that tree back. Read walks the
 * scope key recursively. Update takes such a snapshot, lets the callback edit a second copy, and
 * has WriteDifferences compare the two, so only values and keys that differ cause writes or
 * deletions. Text is converted between UTF-16 and UTF-8 just where it enters or leaves the
 * registry calls.
 */
#include "settings/win32/windows_registry.h"

#include <vector>

#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

// An open key, closed when it goes.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  // A copy would close the same handle a second time.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  // Use each object for one Open or Create only: a second call would overwrite key_ without
  // closing the first handle.
  bool Open(HKEY parent, const std::wstring& path, REGSAM access) {
    return ::RegOpenKeyExW(parent, path.c_str(), 0, access, &key_) == ERROR_SUCCESS;
  }
  bool Create(HKEY parent, const std::wstring& path) {
    // This call opens the key if it exists and otherwise creates it with its missing parents.
    return ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) == ERROR_SUCCESS;
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// A value as the registry holds it: texts in UTF-8 without their closing NUL, other data as bytes.
RegValue ValueOf(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  RegValue value{static_cast<RegType>(type), {}};
  if (IsText(type)) {
    // The registry counts in bytes: "abc" with its NUL has size 8, so 4 units, and 3 once the NUL
    // is cut. Stored text may lack the NUL, hence the test before removing it.
    std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    if (text.ends_with(L'\0')) text.remove_suffix(1);
    value.data = Utf8FromWide(text);
  } else {
    value.data.assign(reinterpret_cast<const char*>(data.data()), size);
  }
  return value;
}

void ReadValues(HKEY key, DWORD count, DWORD longest_name, DWORD longest_data, RegKey& into) {
  // The reported longest name does not count the closing NUL, which RegEnumValueW also writes.
  std::wstring name(longest_name + 1, L'\0');
  // The extra room keeps the buffer from being empty when no value holds data.
  std::vector<BYTE> data(longest_data + sizeof(wchar_t));
  for (DWORD i = 0; i < count; ++i) {
    // Both lengths go in as capacity and come back as actual length, so they must be set anew for
    // each value.
    DWORD name_length = static_cast<DWORD>(name.size());
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    if (::RegEnumValueW(key, i, name.data(), &name_length, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS)
      continue;
    into.values.emplace_back(Utf8FromWide(std::wstring_view(name.data(), name_length)),
                             ValueOf(type, data, size));
  }
}

// The values and subkeys of an open key, at any depth.
void ReadTree(HKEY key, RegKey& into) {
  DWORD subkeys = 0, longest_subkey = 0, values = 0, longest_name = 0, longest_data = 0;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &longest_subkey, nullptr,
                         &values, &longest_name, &longest_data, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  ReadValues(key, values, longest_name, longest_data, into);
  std::wstring name(longest_subkey + 1, L'\0');
  for (DWORD i = 0; i < subkeys; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    if (::RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      continue;
    const std::wstring subkey_name(name.data(), length);
    OpenKey subkey;
    // Opened before the child is added, so a subkey that cannot be read is absent from the
    // snapshot. Update then sees no difference for it and leaves it alone.
    if (!subkey.Open(key, subkey_name, KEY_READ)) continue;
    // The reference stays good during the recursion, which adds only below child; the next
    // AddSubkey on this level may move it.
    RegKey& child = into.AddSubkey(Utf8FromWide(subkey_name));
    ReadTree(subkey.get(), child);
  }
}

bool SetValue(HKEY key, const std::string& name, const RegValue& value) {
  // Declared out here because data may point into it until RegSetValueExW returns.
  std::wstring text;
  const BYTE* data = reinterpret_cast<const BYTE*>(value.data.data());
  size_t size = value.data.size();
  if (IsText(static_cast<DWORD>(value.type))) {
    text = WideFromUtf8(value.data);
    data = reinterpret_cast<const BYTE*>(text.c_str());
    // In bytes: "ab" gives (2 + 1) * 2 = 6.
    size = (text.size() + 1) * sizeof(wchar_t);  // with the closing NUL
  }
  return ::RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, static_cast<DWORD>(value.type), data,
                          static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

// Writes into the key at path (created when missing) what after holds and before does not, and
// removes what before holds and after does not, down to every subkey.
bool WriteDifferences(HKEY root, const std::wstring& path, const RegKey* before,
                      const RegKey& after) {
  OpenKey key;
  // Done even when there is nothing to set, so that a new key without values comes into being too.
  if (!key.Create(root, path)) return false;
  for (const auto& [name, value] : after.values) {
    // With before null, as for a new subkey, every value counts as new. Names match without regard
    // to case, so a name differing only in case is the same value.
    const RegValue* old = before != nullptr ? before->FindValue(name) : nullptr;
    if ((old == nullptr || *old != value) && !SetValue(key.get(), name, value)) return false;
  }
  if (before != nullptr) {
    for (const auto& [name, value] : before->values)
      if (after.FindValue(name) == nullptr)
        ::RegDeleteValueW(key.get(), WideFromUtf8(name).c_str());
    // The whole subtree goes in one call, so the recursion below only has to visit subkeys that
    // after still holds.
    for (const RegKey& old : before->subkeys())
      if (after.FindSubkey(old.name) == nullptr)
        ::RegDeleteTreeW(key.get(), WideFromUtf8(old.name).c_str());
  }
  for (const RegKey& subkey : after.subkeys()) {
    const RegKey* old = before != nullptr ? before->FindSubkey(subkey.name) : nullptr;
    // An equal subtree is skipped whole, without opening its keys. Equality also covers order, so
    // a mere reordering is descended into but writes nothing.
    if (old != nullptr && *old == subkey) continue;
    if (!WriteDifferences(root, path + L"\\" + WideFromUtf8(subkey.name), old, subkey))
      return false;
  }
  return true;
}

}  // namespace

RegKey WindowsRegistry::Read() {
  RegKey root;
  const auto names = SplitKeyPath(scope_);
  OpenKey key;
  if (!names || !key.Open(root_, WideFromUtf8(scope_), KEY_READ)) return root;
  // Hung below the full scope path, so callers use the same paths from the root as with other
  // backends. If the scope cannot be opened, the root stays empty and lacks even that path.
  ReadTree(key.get(), root.AddPath(*names));
  return root;
}

bool WindowsRegistry::Update(const std::function<bool(RegKey& root)>& change) {
  const auto names = SplitKeyPath(scope_);
  if (!names) return false;
  const RegKey before = Read();
  RegKey after = before;
  // Nothing to store counts as success, which is why RegistryBackend::DeleteKey keeps its own
  // flag.
  if (!change(after)) return true;
  // Null when the scope does not exist yet; WriteDifferences then writes everything in it.
  const RegKey* old_scope = before.FindPath(*names);
  const RegKey* new_scope = after.FindPath(*names);
  const std::wstring path = WideFromUtf8(scope_);
  if (new_scope == nullptr) {
    // The change removed the key itself.
    const LSTATUS removed = ::RegDeleteTreeW(root_, path.c_str());
    // A key that is already gone is as good as removed.
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
  }
  return WriteDifferences(root_, path, old_scope, *new_scope);
}

}  // namespace kesh
