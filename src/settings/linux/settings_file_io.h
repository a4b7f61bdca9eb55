// The file operations under the settings file: whole-file reads, an exclusive lock on a lock file,
// and an atomic replace that a crash cannot leave half-written.
#pragma once

#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace kesh {

// kMissing: no file at the path, nor a folder on the way to it.
enum class FileReadResult { kRead, kMissing, kUnreadable };

// Reads the whole file into bytes, without waiting (a FIFO gives what it holds) and no more than
// 256 MB; for an unreadable or larger file, *error (when given) is set to the reason, an errno
// value (EFBIG for a larger one).
FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, int* error = nullptr);

// Creates the folder that holds the file, with its missing parents (mode 0700, as for a user's
// configuration); true when the folder exists afterwards. The folders it made are added to
// created (when given), outermost first.
bool MakeFolderOf(const std::string& path, std::vector<std::string>* created = nullptr);

// Opens (creating) the lock file and waits for an exclusive lock on it, held until the returned
// descriptor is closed; an empty descriptor when that fails.
UniqueFd LockExclusively(const std::string& lock_path);

// Replaces the file by one holding text: writes a temporary file "<file>.tmp-XXXXXX" in the same
// folder, flushes it, and renames it over the file (the file a symbolic link points to, when path
// is one). The new file keeps the old one's permissions (0600 for a new file). False when any step
// fails; the old file is then untouched.
bool ReplaceFile(const std::string& path, const std::string& text);

// Removes the temporary files of replaces that were stopped before their rename (a killed
// process): the user's own regular files of ReplaceFile's temporary name beside the file. Only
// under the lock that every replace of the file holds, so none of them is still being written.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace kesh
