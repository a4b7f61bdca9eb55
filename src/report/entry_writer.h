// One entry line in each of the three forms: an indented tree line, a delimited flat-list row or
// an HTML table row. The walk calls WriteEntry for every node in walk order; the writer decides
// whether the node is listed, builds its text (case changes, file prefix or folder path), draws
// the tree's branch pieces, formats the info cells in slot order, encodes everything for the
// result file and counts the rows. The form is chosen once, at construction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/date_time_format.h"
#include "report/report_state.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

class EntryWriter {
 public:
  // utc_offset_seconds is the offset from UTC in force at the moment of the build.
  EntryWriter(const ReportSettings& settings, const DateTimeFormatter& formatter,
              int64_t utc_offset_seconds, ReportState& state, ResultWriter& out);

  // Writes the node's line (or nothing when its kind is not listed). path is the walk's folder
  // path for the node's list (UTF-8/raw bytes, empty for the start folder, else ending in "/").
  // Raises WriteError when the result file refuses a write.
  void WriteEntry(const TreeNode& node, bool has_next, std::string_view path);

 private:
  // Fills encoded_ with the entry's text (case changes, file prefix or folder path) in the
  // result file's encoding.
  void EncodeEntryText(const TreeNode& node, std::string_view path);
  // The path in front of names, encoded; re-encoded only when the walk moves to another folder.
  const std::string& EncodedPath(std::string_view path);
  // Appends UTF-8 text in the form's encoding: HTML-escaped, or in the file's code page.
  void AppendEncoded(std::string_view utf8, std::string& out) const;
  void AppendTreePrefix(bool has_next);
  void AppendCell(uint8_t kind, const TreeNode& node);
  void AppendSizeCell(const TreeNode& node);
  void AppendTimeCell(uint64_t file_time);
  void AppendAttrCell(const TreeNode& node);

  const ReportSettings& settings_;
  const DateTimeFormatter& formatter_;
  int64_t utc_offset_;
  ReportState& state_;
  ResultWriter& out_;
  char delimiter_;
  std::string text_;       // scratch: the entry's UTF-8 text
  std::string encoded_;    // scratch: the entry's text, encoded
  std::string time_text_;  // scratch: a formatted time, UTF-8
  std::string path_key_;   // the last path encoded (empty at first, as is its encoding)
  std::string path_encoded_;
};

}  // namespace kesh
