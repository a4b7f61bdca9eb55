// The folder action on Windows: the verb KeshArborix on every folder in Explorer, registered for
// the current user (HKEY_CURRENT_USER\Software\Classes, which the shell merges into
// HKEY_CLASSES_ROOT), so adding it needs no administrator.
#include "settings/folder_action.h"

#include "settings/registry.h"
#include "settings/win32/windows_registry.h"

namespace kesh {
namespace {

constexpr const char* kVerbKey = "Software\\Classes\\Folder\\shell\\KeshArborix";
constexpr const char* kCommandKey = "Software\\Classes\\Folder\\shell\\KeshArborix\\command";

}  // namespace

// Explorer needs no folders of the user's: the verb lives in the registry.
FolderActions::Places FolderActions::Places::FromEnvironment() { return {}; }

FolderActions::FolderActions(Places places) : places_(std::move(places)) {}

void FolderActions::Install(const std::string& program_path) {
  WindowsRegistry classes(HKEY_CURRENT_USER, kVerbKey);
  Registry registry(classes);
  registry.OpenKey(kCommandKey, true);
  registry.WriteString("", "\"" + program_path + "\" \"%1\"");
  registry.CloseKey();
}

void FolderActions::Remove() {
  WindowsRegistry classes(HKEY_CURRENT_USER, kVerbKey);
  classes.DeleteKey(kVerbKey);
}

}  // namespace kesh
