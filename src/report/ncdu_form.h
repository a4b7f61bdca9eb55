// The export that ncdu (ncdu -f FILE) and gdu (gdu -f FILE) browse: ncdu's JSON export, version
// 1.2. [1,2,{"progname","progver","timestamp"},[{the start folder}, entries…]]: a folder is an
// array whose first item describes it and whose other items are its entries; a file is an object.
// Every item has "name" (the start folder's is its path as typed, without the trailing "/"),
// "asize" (apparent bytes) and "dsize" (allocated bytes); with the scan's facts also "ino",
// "nlink" with "hlnkc" for a file of several links (ncdu counts those once itself), "dev" at the
// start and wherever the device changes, "notreg" for what is neither a regular file nor a
// folder, "read_error" for a folder not read whole, and "mode", "uid", "gid", "mtime". An entry
// the masks leave out is named with "excluded":"pattern" and nothing else. A folder
// that the depth limit cuts off is written without entries, its sizes being the totals of
// everything below it. Names are as the file system has them (no case changes); one that is not
// valid UTF-8 has U+FFFD in "name" and its bytes in "name_hex", which ncdu and gdu ignore. UTF-8
// with LF line ends, one item a line.
#pragma once

#include <cstdint>
#include <vector>

#include "report/report_form.h"

namespace kesh {

class NcduForm : public ReportForm {
 public:
  NcduForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteHead(ResultWriter& out) override;
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void WriteTail(ResultWriter& out) override;

 private:
  void AppendItem(const TreeNode& node, const EntryPlace& place, std::string& buffer);

  const ReportSettings& settings_;
  int64_t started_at_;
  std::vector<uint64_t> devices_;  // of the folders open on the way down
};

}  // namespace kesh
