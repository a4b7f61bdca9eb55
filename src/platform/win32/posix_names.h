// The POSIX calls and names that the scanner (src/tree) makes and Windows lacks, mapped onto the
// platform's shared calls. The Windows build puts this header in front of the scanner's sources
// (src/CMakeLists.txt); it goes once the scanner calls OpenFolder, OpenSubfolder, EntryIsFile and
// the kEntryType* and kCurrentFolderFd names itself.
#pragma once

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/dir_reader.h"
#include "platform/file_status.h"

// Flags the scanner passes; the folder calls below open folders only, so they select nothing.
#define O_DIRECTORY 0x01000000
#define O_NOFOLLOW 0x02000000
#define O_CLOEXEC 0x04000000
#define AT_SYMLINK_NOFOLLOW 0x100

inline constexpr int AT_FDCWD = kesh::kCurrentFolderFd;
inline constexpr unsigned char DT_UNKNOWN = kesh::kEntryTypeUnknown;
inline constexpr unsigned char DT_DIR = kesh::kEntryTypeDir;
inline constexpr unsigned char DT_REG = kesh::kEntryTypeFile;
inline constexpr unsigned char DT_LNK = kesh::kEntryTypeLink;

// The start folder: kesh::OpenFolder. A macro, as the C runtime's open() takes the name already.
int kesh_open_folder(const char* path, int flags);
#define open kesh_open_folder
// A subfolder: kesh::OpenSubfolder.
int openat(int dir_fd, const char* name, int flags);
// The full path, in memory of malloc.
char* realpath(const char* path, char* resolved);
// Only what the scanner's check for the result file reads: st_mode, and st_dev, which is the key
// of kesh::ScanExclusionKeyOf for the file that key was made for and 0 for every other; st_ino 0.
int fstatat(int dir_fd, const char* name, struct stat* st, int flags);
