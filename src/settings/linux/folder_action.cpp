#include "settings/folder_action.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/linux/xdg_base_dirs.h"
#include "settings/linux/folder_action_texts.h"
#include "settings/registry.h"
#include "settings/linux/settings_file_io.h"
#include "settings/linux/thunar_actions.h"

namespace kesh {
namespace {

// A file wholly ours, below the data or the configuration folder.
struct OwnFile {
  bool in_config_home;
  std::string_view relative_path;
  std::string (*text)(std::string_view program);
  mode_t mode;
};

// Dolphin ignores a service menu of the user's without the executable bit; the two scripts are
// run as programs.
constexpr OwnFile kOwnFiles[] = {
    {false, "kio/servicemenus/kesharborix.desktop", DolphinServiceMenu, 0755},
    {false, "nemo/actions/kesharborix.nemo_action", NemoAction, 0644},
    {false, "nautilus/scripts/KeshArborix", ScriptsMenuScript, 0755},
    {true, "caja/scripts/KeshArborix", ScriptsMenuScript, 0755},
    {false, "file-manager/actions/kesharborix.desktop", FileManagerAction, 0644},
};

constexpr std::string_view kThunarFile = "Thunar/uca.xml";
// The folders that Install made, one per line, kept beside the settings file so that Remove takes
// away those that are empty again and never one the user had.
constexpr std::string_view kMadeFoldersFile = "Ostrevan/KeshArborix.folders";

std::string PathOf(const FolderActions::Places& places, const OwnFile& file) {
  return (file.in_config_home ? places.config_home : places.data_home) + "/" +
         std::string(file.relative_path);
}

std::string ThunarFileOf(const FolderActions::Places& places) {
  return places.config_home + "/" + std::string(kThunarFile);
}

bool WriteOwnFile(const std::string& path, const std::string& text, mode_t mode,
                  std::vector<std::string>& made) {
  return MakeFolderOf(path, &made) && ReplaceFile(path, text) && ::chmod(path.c_str(), mode) == 0;
}

std::string MadeFoldersFileOf(const FolderActions::Places& places) {
  return places.config_home + "/" + std::string(kMadeFoldersFile);
}

std::vector<std::string> ReadMadeFolders(const FolderActions::Places& places) {
  std::string text;
  std::vector<std::string> folders;
  if (ReadWholeFile(MadeFoldersFileOf(places), text) != FileReadResult::kRead) return folders;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) folders.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// Adds the folders made now to the list; the list's own folder counts as made too when it is.
bool SaveMadeFolders(const FolderActions::Places& places, std::vector<std::string> made) {
  if (made.empty()) return true;
  const std::string path = MadeFoldersFileOf(places);
  if (!MakeFolderOf(path, &made)) return false;
  for (std::string& folder : ReadMadeFolders(places)) made.push_back(std::move(folder));
  std::sort(made.begin(), made.end());
  made.erase(std::unique(made.begin(), made.end()), made.end());
  std::string text;
  for (const std::string& folder : made) text += folder + "\n";
  return ReplaceFile(path, text);
}

// Only a folder below the data or the configuration folder is ever taken away.
bool BelowTheBaseFolders(const FolderActions::Places& places, const std::string& folder) {
  if (folder.find("/..") != std::string::npos) return false;
  return folder.starts_with(places.data_home + "/") || folder.starts_with(places.config_home + "/");
}

// The made folders that are empty again go, the innermost first; a folder that holds anything is
// the user's from now on, and the list goes.
void RemoveEmptyMadeFolders(const FolderActions::Places& places) {
  std::vector<std::string> folders = ReadMadeFolders(places);
  ::unlink(MadeFoldersFileOf(places).c_str());
  std::sort(folders.begin(), folders.end(), std::greater<>());
  for (const std::string& folder : folders)
    if (BelowTheBaseFolders(places, folder)) ::rmdir(folder.c_str());
}

// What Thunar reads while the user has no file of their own: the first system-wide file, or no
// actions when there is none it could be edited from.
std::string ThunarDefaults(const FolderActions::Places& places) {
  for (const std::string& folder : places.config_dirs) {
    std::string text;
    switch (ReadWholeFile(folder + "/" + std::string(kThunarFile), text)) {
      case FileReadResult::kMissing:
        continue;
      case FileReadResult::kRead:
        if (HoldsThunarActionList(text)) return text;
        [[fallthrough]];
      case FileReadResult::kUnreadable:
        return EmptyThunarActions();
    }
  }
  return EmptyThunarActions();
}

// A new file of the user's starts from the defaults, so that those actions stay on offer.
bool InstallThunarAction(const FolderActions::Places& places, const std::string& program,
                         std::vector<std::string>& made) {
  const std::string path = ThunarFileOf(places);
  std::string text;
  switch (ReadWholeFile(path, text)) {
    case FileReadResult::kUnreadable:
      return false;
    case FileReadResult::kMissing:
      text = ThunarDefaults(places);
      break;
    case FileReadResult::kRead:
      break;
  }
  const std::optional<std::string> updated = WithThunarAction(text, ThunarAction(program));
  return updated && MakeFolderOf(path, &made) && ReplaceFile(path, *updated);
}

void RemoveThunarAction(const FolderActions::Places& places) {
  const std::string path = ThunarFileOf(places);
  std::string text;
  if (ReadWholeFile(path, text) != FileReadResult::kRead) return;
  const std::string remaining = WithoutThunarAction(text);
  if (remaining == text) return;
  if (remaining == ThunarDefaults(places)) {
    ::unlink(path.c_str());
  } else {
    ReplaceFile(path, remaining);
  }
}

}  // namespace

FolderActions::Places FolderActions::Places::FromEnvironment() {
  return {XdgDataHome(), XdgConfigHome(), XdgConfigDirs()};
}

FolderActions::FolderActions(Places places) : places_(std::move(places)) {}

void FolderActions::Install(const std::string& program_path) {
  bool all_written = true;
  std::vector<std::string> made;
  for (const OwnFile& file : kOwnFiles) {
    all_written &= WriteOwnFile(PathOf(places_, file), file.text(program_path), file.mode, made);
  }
  all_written &= InstallThunarAction(places_, program_path, made);
  all_written &= SaveMadeFolders(places_, std::move(made));
  // Reported as the failure to store the command, a value without a name.
  if (!all_written) throw RegistryError("Failed to set data for ''");
}

void FolderActions::Remove() {
  for (const OwnFile& file : kOwnFiles) ::unlink(PathOf(places_, file).c_str());
  RemoveThunarAction(places_);
  RemoveEmptyMadeFolders(places_);
}

}  // namespace kesh
