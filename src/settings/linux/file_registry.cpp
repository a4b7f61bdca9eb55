#include "settings/linux/file_registry.h"

#include <cstring>

#include "platform/linux/xdg_base_dirs.h"
#include "settings/reg_file_format.h"
#include "settings/linux/settings_file_io.h"

namespace kesh {
namespace {

constexpr const char* kHive = "HKEY_CURRENT_USER";

// The file's keys; throws the damaged-file error naming the file and the line.
RegKey ParseFile(const std::string& path, std::string_view bytes) {
  try {
    return ParseRegFile(bytes);
  } catch (const RegFormatError& error) {
    throw RegistryError("Повреждён файл настроек " + path + ", строка " +
                        std::to_string(error.line()));
  }
}

// Reads the file into bytes; false when there is none. Throws when it exists but cannot be read:
// taken for an empty store, it would hide the user's presets.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  int error = 0;
  const FileReadResult read = ReadWholeFile(path, bytes, &error);
  if (read == FileReadResult::kUnreadable)
    throw RegistryError("Не могу прочитать файл настроек " + path + ": " + std::strerror(error));
  return read == FileReadResult::kRead;
}

}  // namespace

std::string FileRegistry::DefaultPath() { return XdgConfigHome() + "/Ostrevan/KeshArborix.reg"; }

RegKey FileRegistry::Read() {
  std::string bytes;
  if (!ReadFileBytes(path_, bytes)) return RegKey();
  RegKey file = ParseFile(path_, bytes);
  RegKey* hive = file.FindSubkey(kHive);
  if (hive == nullptr) return RegKey();
  RegKey root = std::move(*hive);
  root.name.clear();
  return root;
}

bool FileRegistry::Update(const std::function<bool(RegKey& root)>& change) {
  if (!MakeFolderOf(path_)) return false;
  const UniqueFd lock = LockExclusively(path_ + ".lock");
  if (!lock) return false;
  RemoveStaleTemporaries(path_);
  std::string bytes;
  RegKey file = ReadFileBytes(path_, bytes) ? ParseFile(path_, bytes) : RegKey();
  if (!change(file.AddSubkey(kHive))) return true;
  return ReplaceFile(path_, FormatRegFile(file));
}

}  // namespace kesh
