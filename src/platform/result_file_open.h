// Opening the files of a build: the result file for writing, so that neither a planted link nor a
// FIFO can turn the build against its user, and the style sheet for reading. Windows opens them
// by their UTF-16 names, binary (no CR is added before an LF).
//
// A symbolic link as the last component of the name is followed only when it belongs to the user
// running the program or to root: /dev/stdout, /dev/fd/N and the user's own links work, while a
// link that another user planted in a shared folder is refused. Each link of a chain is checked
// the same way, its target read from the very link that was checked. The links of /proc (the
// open descriptors behind /dev/fd/N) point at no path and are left to the kernel to follow.
// Opening never waits: a FIFO that nobody reads is refused at once, and the descriptor is made
// blocking again for the writes.
//
// In a sticky folder that others may write to (/tmp), a regular file or FIFO that belongs neither
// to the user nor to the folder's owner is refused, whatever the kernel's protected_regular and
// protected_fifos say: another user may read what is written there. A regular file is locked
// (Linux: flock; Windows: opened without sharing writes or deletion) before it is written, so a
// second build into the same file is refused instead of writing over the first; programs that
// only read it are not in the way.
//
// On Linux an existing file is not emptied at the open: the report is written over the old one
// from its start, and CutResultFileAt cuts off what is left of the old beyond the report's end
// when the writing is done. Emptying a large file first frees all its blocks and pages on the
// build's path, and makes ext4 flush the new content at the close (it takes a file emptied and
// written anew for a replaced one); written over, the pages the old report had in the cache are
// reused. A reader of the file meanwhile sees the old report, its start overwritten by as much of
// the new one as is written; once the build ends, the new report alone. Windows empties the file
// at the open, and the cut finds nothing to do.
#pragma once

#include <cstdint>
#include <string>

namespace kesh {

// Opens name for writing from its start, creating it. Returns the descriptor, or -1 with the
// reason of the failure (the system's error text, or why a link or file was refused) in reason.
int OpenResultFile(const std::string& name, std::string& reason);

// Ends the result file open as fd at length, when it is a regular file that is longer (what is
// left of an old report); other files are left alone. Returns 0, or the errno value of a failure.
int CutResultFileAt(int fd, uint64_t length);

// Opens a file for reading; a folder is no file to read, so it fails here (EISDIR) rather than at
// the first read. Opening never waits for the writer of a FIFO. Returns the descriptor, or -1 with
// errno set.
int OpenFileForReading(const std::string& name);

}  // namespace kesh
