// What a scan tells while it runs. A scan on several threads tells one thing at a time.
#pragma once

#include <cstdint>
#include <string_view>

namespace kesh {

class ScanObserver {
 public:
  virtual ~ScanObserver() = default;
  // A folder is about to be listed; path is its full path (valid during the call only).
  virtual void OnFolder(std::string_view path, uint64_t entries_so_far, uint64_t folders_so_far) {
    (void)path, (void)entries_so_far, (void)folders_so_far;
  }
  // A folder could not be opened or read, or its entries' facts could not be; error is the errno
  // value.
  virtual void OnUnreadable(std::string_view path, int error) { (void)path, (void)error; }
};

}  // namespace kesh
