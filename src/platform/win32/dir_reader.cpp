#include "platform/dir_reader.h"

#include <cerrno>

#include "platform/win32/folder_handles.h"
#include "platform/win32/wide_text.h"

namespace kesh {

struct DirReader::Listing {
  HANDLE find = INVALID_HANDLE_VALUE;
  std::wstring pattern;                       // the folder's long path followed by "\*"
  std::shared_ptr<win32::ListedFacts> facts;  // the folder's, for ReadFileStatus
  WIN32_FIND_DATAW data;
  std::string name;   // the current entry's name in UTF-8
  FileStatus status;  // the current entry's facts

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
  win32::FolderRecord folder;
  if (!win32::FolderOf(fd, folder)) {
    error_ = EBADF;
    listing_->facts.reset();
    return;
  }
  listing_->pattern = win32::ChildPath(folder.path, L"*");
  listing_->facts = std::move(folder.facts);
  const std::lock_guard lock(listing_->facts->mutex);
  listing_->facts->by_name.clear();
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

  listing.status =
      win32::StatusFromFindData({attributes, data.ftCreationTime, data.ftLastAccessTime,
                                 data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow});
  entry.status = &listing.status;
  const std::lock_guard lock(listing.facts->mutex);
  listing.facts->by_name.insert_or_assign(listing.name, listing.status);
  return true;
}

}  // namespace kesh
