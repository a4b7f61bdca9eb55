// The JSON form: nested as tree -J writes it, so that tools written for that read it too. One
// array holds the start folder, {"type":"directory","name":…,"contents":[…]}, each folder's
// entries in its "contents", and a last {"type":"report","directories":N,"files":M} (N counts the
// folders below the start folder). An entry carries what the info columns choose and nothing
// else: "size" in bytes (a folder's total), "ctime"/"mtime" as ISO 8601 local times with their
// offset and "ctime_epoch"/"mtime_epoch" as seconds since 1970, "attributes" as the report's
// letters. A name that is not valid UTF-8 has U+FFFD in "name" and its bytes in "name_hex"; a
// folder that could not be read (whole) has "error". Always UTF-8 with LF line ends, one entry a
// line, indented by its level.
#pragma once

#include <cstdint>

#include "report/cell_formatter.h"
#include "report/report_form.h"

namespace kesh {

class JsonForm : public ReportForm {
 public:
  JsonForm(const ReportSettings& settings, const FormInputs& inputs);
  void WriteHead(ResultWriter& out) override;
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override;
  void WriteTail(ResultWriter& out) override;

 private:
  // The comma after the entry before (none first in a list), the line end and the indent.
  void StartLine(int32_t level, std::string& buffer);
  void AppendTime(std::string_view key, uint64_t file_time, std::string& buffer) const;

  const ReportSettings& settings_;
  int64_t utc_offset_;
  CellFormatter cells_;
  bool list_begun_ = false;  // the list being written has an entry already
  int64_t directories_ = 0;
  int64_t files_ = 0;
};

}  // namespace kesh
