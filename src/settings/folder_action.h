// The folder action: KeshArborix in the context menu that the desktop's file managers show on a
// folder, choosing it starts the program with that folder's absolute path as the first argument.
// Installed per user, without root: one small file of ours per file-manager family, each in the
// place that family reads, and our one element in Thunar's shared actions file.
//
// No desktop entry of the program claims inode/directory: that could make it the user's default
// program for opening folders.
//
// On Windows the action is Explorer's verb KeshArborix on folders, written for the current user
// as HKEY_CURRENT_USER\Software\Classes\Folder\shell\KeshArborix\command = "<program>" "%1";
// Places are not consulted there.
#pragma once

#include <string>
#include <vector>

namespace kesh {

class FolderActions {
 public:
  // The user's folders that the file managers read.
  struct Places {
    std::string data_home;                 // $XDG_DATA_HOME
    std::string config_home;               // $XDG_CONFIG_HOME
    std::vector<std::string> config_dirs;  // $XDG_CONFIG_DIRS, where Thunar's defaults live
    static Places FromEnvironment();
  };

  explicit FolderActions(Places places);

  // Installs the action for every family, replacing an earlier one, with program_path (absolute)
  // as the program to start; missing folders are created. Every family is tried; throws
  // RegistryError("Failed to set data for ''") when any could not be written.
  void Install(const std::string& program_path);

  // Removes what Install installed and nothing else; nothing there is no error, and a failure is
  // silent. Thunar's file keeps every other byte; it is deleted only when what remains is exactly
  // what Thunar reads without it (its system-wide defaults, or no actions), as it is when Install
  // made it. The folders that Install made (it keeps their list beside the settings file) go
  // when they are empty again; a folder the user had, or one that holds anything else, stays.
  void Remove();

 private:
  Places places_;
};

}  // namespace kesh
