// Folders opened for listing. A folder descriptor is what DirReader reads and what ReadFileStatus,
// OpenSubfolder and EntryIsFile resolve names against, so that a scan names each folder by its
// parent and its own name and never needs a whole path: on Linux an O_DIRECTORY descriptor; on
// Windows a C runtime descriptor that holds the folder's handle, with the folder's full path kept
// beside it for the calls that take paths; opening the handle is what tells that the path names a
// folder, and no link, at that moment. Close either with UniqueFd.
#pragma once

#include <string>

namespace kesh {

// Opens the folder a user named (relative to the current folder, or absolute); a link to it is
// followed. Returns the descriptor, or -1 with errno set.
int OpenFolder(const std::string& path);

// Opens the subfolder name of the folder open as parent_fd. A symbolic link (Windows: any reparse
// point, junctions included) is never entered: it fails with ELOOP or ENOTDIR. Returns the
// descriptor, or -1 with errno set.
int OpenSubfolder(int parent_fd, const char* name);

// Whether the folder a user named is hidden: its real name (links followed) begins with "."
// (Windows: it has the hidden or the system attribute). False when it cannot be told.
bool IsHiddenFolder(const std::string& path);

}  // namespace kesh
