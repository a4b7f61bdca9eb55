/*
 * Keeps the settings as keys under HKEY_CURRENT_USER in one text file. Read parses the file and
 * hands out that key's content as a nameless root. Update reads, changes and replaces the whole
 * file under a lock, so that updates taking the same lock do not overwrite each other's changes.
 */
#include "settings/file_registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "settings/reg_file_format.h"
#include "settings/settings_file_io.h"

namespace kesh {
namespace {

constexpr const char* kHive = "HKEY_CURRENT_USER";

// A path of slashes alone shrinks to "/" and not to an empty string.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? entry->pw_dir : ".";
}

// The file's keys; throws the damaged-file error naming the file and the line.
RegKey ParseFile(const std::string& path, std::string_view bytes) {
  try {
    return ParseRegFile(bytes);
  } catch (const RegFormatError& error) {
    throw RegistryError("Повреждён файл настроек " + path + ", строка " +
                        std::to_string(error.line()));
  }
}

}  // namespace

std::string FileRegistry::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored, as the XDG rules ask, and .config in the home
  // folder is used.
  const std::string base = config != nullptr && config[0] == '/'
                               ? WithoutTrailingSlashes(config)
                               : WithoutTrailingSlashes(HomeFolder()) + "/.config";
  return base + "/Ostrevan/KeshArborix.reg";
}

RegKey FileRegistry::Read() {
  std::string bytes;
  if (ReadWholeFile(path_, bytes) != FileReadResult::kRead) return RegKey();
  RegKey file = ParseFile(path_, bytes);
  RegKey* hive = file.FindSubkey(kHive);
  if (hive == nullptr) return RegKey();
  RegKey root = std::move(*hive);
  root.name.clear();
  return root;
}

bool FileRegistry::Update(const std::function<bool(RegKey& root)>& change) {
  if (!MakeFolderOf(path_)) return false;
  // Held until return, so the read, the change and the replacement form one step.
  const UniqueFd lock = LockExclusively(path_ + ".lock");
  if (!lock) return false;
  std::string bytes;
  const FileReadResult read = ReadWholeFile(path_, bytes);
  // Going on would start from an empty tree and replace the settings already there.
  if (read == FileReadResult::kUnreadable) return false;
  RegKey file = read == FileReadResult::kRead ? ParseFile(path_, bytes) : RegKey();
  // When change returns false nothing is written, and the update still counts as successful.
  if (!change(file.AddSubkey(kHive))) return true;
  return ReplaceFile(path_, FormatRegFile(file));
}

}  // namespace kesh
