/*
 * Keeps a tree of registry keys in memory. A key's subkeys stay in the order they were added, and
 * an index from case-folded name to position finds them; adding and removing must change both
 * together. Values are a plain list searched without regard to case, and the path methods walk
 * down one name at a time.
 */
#include "settings/reg_key.h"

#include <algorithm>

#include "platform/unicode_case.h"

namespace kesh {

// The names are views into path, so its text must outlive them. An empty path, or a leading,
// doubled or trailing separator, gives nothing.
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (true) {
    const size_t separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    // A line break in a name could not be written into the settings file.
    if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    // Accepts at most kMaxKeyDepth - 1 names.
    if (names.size() + 1 >= kMaxKeyDepth) return std::nullopt;
    names.push_back(name);
    if (separator == std::string_view::npos) return names;
    path.remove_prefix(separator + 1);
  }
}

RegKey* RegKey::FindSubkey(std::string_view subkey_name) {
  return const_cast<RegKey*>(std::as_const(*this).FindSubkey(subkey_name));
}

const RegKey* RegKey::FindSubkey(std::string_view subkey_name) const {
  const auto found = subkey_index_.find(CaseFolded(subkey_name));
  return found == subkey_index_.end() ? nullptr : &subkeys_[found->second];
}

RegKey& RegKey::AddSubkey(std::string_view subkey_name) {
  // The size taken here is the position the new subkey gets on the next line. A name differing
  // only in case finds the existing key, which keeps its first spelling.
  const auto [entry, added] = subkey_index_.try_emplace(CaseFolded(subkey_name), subkeys_.size());
  if (added) subkeys_.emplace_back(std::string(subkey_name));
  return subkeys_[entry->second];
}

RegKey* RegKey::FindPath(const std::vector<std::string_view>& names) {
  return const_cast<RegKey*>(std::as_const(*this).FindPath(names));
}

const RegKey* RegKey::FindPath(const std::vector<std::string_view>& names) const {
  const RegKey* key = this;
  for (std::string_view name : names) {
    key = key->FindSubkey(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

RegKey& RegKey::AddPath(const std::vector<std::string_view>& names) {
  RegKey* key = this;
  for (std::string_view name : names) key = &key->AddSubkey(name);
  return *key;
}

bool RegKey::RemovePath(const std::vector<std::string_view>& names) {
  if (names.empty()) return false;
  // With a single name this path is empty, and FindPath returns this key itself.
  RegKey* parent = FindPath({names.begin(), names.end() - 1});
  if (parent == nullptr) return false;
  const auto found = parent->subkey_index_.find(CaseFolded(names.back()));
  if (found == parent->subkey_index_.end()) return false;
  const size_t removed = found->second;
  parent->subkey_index_.erase(found);
  parent->subkeys_.erase(parent->subkeys_.begin() + static_cast<std::ptrdiff_t>(removed));
  // The erase moved later subkeys down by one: after removing position 1, the index entry for 2
  // must say 1.
  for (auto& [folded, place] : parent->subkey_index_)
    if (place > removed) --place;
  return true;
}

const RegValue* RegKey::FindValue(std::string_view value_name) const {
  for (const auto& [name, value] : values)
    if (EqualNoCase(name, value_name)) return &value;
  return nullptr;
}

void RegKey::SetValue(std::string_view value_name, RegValue value) {
  for (auto& [name, stored] : values) {
    if (EqualNoCase(name, value_name)) {
      // Only the data changes; the value keeps its place and the spelling it was first given.
      stored = std::move(value);
      return;
    }
  }
  values.emplace_back(std::string(value_name), std::move(value));
}

bool RegKey::DeleteValue(std::string_view value_name) {
  const auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
    return EqualNoCase(entry.first, value_name);
  });
  if (found == values.end()) return false;
  values.erase(found);
  return true;
}

}  // namespace kesh
