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
  bool begun = false;  // the first entry has been asked for
  std::string name;    // the current entry's name in UTF-8
  FileStatus status;   // the current entry's facts

  ~Listing() { Close(); }
  // Fetches the next entry into data; false at the end of the folder or with error set.
  bool Refill(int& error);
  void Close() {
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);
    find = INVALID_HANDLE_VALUE;
  }
};

DirReader::DirReader(size_t) {}

void DirReader::Start(int fd) {
  if (!listing_) listing_ = {new Listing, [](Listing* listing) { delete listing; }};
  listing_->Close();
  listing_->begun = false;
  error_ = 0;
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

bool DirReader::Listing::Refill(int& error) {
  if (!begun) {
    begun = true;
    find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find != INVALID_HANDLE_VALUE) return true;
  } else if (::FindNextFileW(find, &data)) {
    return true;
  }
  const DWORD failure = ::GetLastError();
  // A drive's root lists no "." and "..": when it is empty there is no first entry at all.
  if (failure != ERROR_NO_MORE_FILES && failure != ERROR_FILE_NOT_FOUND)
    error = win32::ErrnoFromWin32(failure);
  Close();
  return false;
}

bool DirReader::Next(DirEntry& entry) {
  if (error_ != 0 || !listing_ || (listing_->begun && listing_->find == INVALID_HANDLE_VALUE) ||
      !listing_->Refill(error_))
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
