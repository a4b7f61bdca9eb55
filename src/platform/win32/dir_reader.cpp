#include "platform/dir_reader.h"

#include <cerrno>

#include "platform/win32/folder_handles.h"
#include "platform/win32/listed_entry.h"
#include "platform/win32/wide_text.h"

namespace kesh {

struct DirReader::Listing {
  HANDLE find = INVALID_HANDLE_VALUE;
  std::wstring pattern;  // the folder's long path followed by "\*"
  WIN32_FIND_DATAW data;
  std::string name;  // the current entry's name in UTF-8

  ~Listing() { Close(); }
  void Close() {
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);
    find = INVALID_HANDLE_VALUE;
  }
};

DirReader::DirReader(size_t) {}

void DirReader::Start(int fd) {
  if (!listing_) listing_ = {new Listing, [](Listing* listing) { delete listing; }};
  listing_->Close();
  fd_ = fd;
  error_ = 0;
  filled_ = 0;  // 1 once the listing has begun
  if (!win32::FolderPathOf(fd, listing_->pattern)) {
    error_ = EBADF;
    return;
  }
  listing_->pattern = win32::ChildPath(listing_->pattern, L"*");
}

bool DirReader::Refill() {
  Listing& listing = *listing_;
  if (filled_ == 0) {
    filled_ = 1;
    listing.find = ::FindFirstFileExW(listing.pattern.c_str(), FindExInfoBasic, &listing.data,
                                      FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing.find != INVALID_HANDLE_VALUE) return true;
  } else if (::FindNextFileW(listing.find, &listing.data)) {
    return true;
  }
  const DWORD failure = ::GetLastError();
  // A drive's root lists no "." and "..": when it is empty there is no first entry at all.
  if (failure != ERROR_NO_MORE_FILES && failure != ERROR_FILE_NOT_FOUND)
    error_ = win32::ErrnoFromWin32(failure);
  listing.Close();
  return false;
}

bool DirReader::Next(DirEntry& entry) {
  if (error_ != 0 || !listing_ || (filled_ != 0 && listing_->find == INVALID_HANDLE_VALUE) ||
      !Refill())
    return false;
  Listing& listing = *listing_;
  const WIN32_FIND_DATAW& data = listing.data;
  listing.name.clear();
  win32::AppendUtf8FromWide(data.cFileName, listing.name);
  const DWORD attributes = data.dwFileAttributes;
  entry.name = listing.name;
  entry.inode = 0;
  entry.type = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? kEntryTypeLink
               : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? kEntryTypeDir
                                                           : kEntryTypeFile;
  entry.attributes = attributes;

  win32::ListedEntry& last = win32::LastListedEntry();
  last.dir_fd = fd_;
  last.name = listing.name;
  WIN32_FILE_ATTRIBUTE_DATA facts{attributes,           data.ftCreationTime, data.ftLastAccessTime,
                                  data.ftLastWriteTime, data.nFileSizeHigh,  data.nFileSizeLow};
  last.status = win32::StatusFromFindData(facts);
  return true;
}

}  // namespace kesh
