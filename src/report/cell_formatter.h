// The cells of entry lines, shared by the report forms: an entry's text (its name with the
// case changes, after the file prefix of a tree or the folder path of a list), sizes, times and
// attributes, each encoded for the result file and quoted as the form asks. A form makes one
// formatter with its own style: a tree and a flat list write their code page (a flat list also
// quotes), an HTML page writes HTML text, the JSON form the inside of JSON strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/date_time_format.h"
#include "platform/text_codec.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// How a cell's text is written: as plain text, as HTML text (markup escaped), or as the inside of
// a JSON string (always UTF-8).
enum class CellSyntax : uint8_t { kPlain, kHtml, kJson };

struct CellStyle {
  CellSyntax syntax = CellSyntax::kPlain;
  CodePage code_page = CodePage::kWin1251;
  Quoting quoting = Quoting::kNever;  // of the name and attribute cells
  std::string delimiter = ";";        // the delimiter's bytes, which dynamic quoting looks for
};

class CellFormatter {
 public:
  // utc_offset_seconds is the offset from UTC in force at the moment of the build.
  CellFormatter(const ReportSettings& settings, const DateTimeFormatter& dates,
                int64_t utc_offset_seconds, CellStyle style);

  // Appends UTF-8 text in the style's encoding.
  void AppendText(std::string_view utf8, std::string& out) const;
  // Appends a text the user typed: in HTML it is markup, written as typed ("&nbsp;" for a blank
  // cell); otherwise as AppendText.
  void AppendUserText(std::string_view utf8, std::string& out) const;
  // Appends the entry's name after prefix (the tree's file prefix), with the case changes of its
  // kind, encoded.
  void AppendName(const TreeNode& node, std::string_view prefix, std::string& out);
  // Appends the cell of a column kind; path is the folder path in front of the name.
  void AppendCell(ColumnKind kind, const TreeNode& node, std::string_view path, std::string& out);

 private:
  // The path in front of names, encoded; re-encoded only when the walk moves to another folder.
  const std::string& EncodedPath(std::string_view path);
  void AppendSize(const TreeNode& node, std::string& out) const;
  // The time cell of one column: the stamps of a folder's entries often share their second (files
  // made or copied together), so the last one's text is kept per column.
  struct TimeCell {
    bool known = false;
    uint64_t key = 0;   // the local file time in units of the pattern's finest place
    std::string bytes;  // its text, encoded
  };
  void AppendTime(uint64_t file_time, TimeCell& cell, std::string& out);
  void FormatTime(uint64_t local, std::string& out);
  void AppendAttributes(const TreeNode& node, std::string& out) const;
  void AppendQuotedCell(std::string_view cell, std::string& out) const;

  const ReportSettings& settings_;
  const DateTimeFormatter& dates_;
  int64_t utc_offset_;
  CellStyle style_;
  std::string text_;       // scratch: an entry's UTF-8 text
  std::string cell_;       // scratch: a cell's encoded bytes before quoting
  std::string time_text_;  // scratch: a formatted time, UTF-8
  // The pattern writes printable ASCII only (texts and digits), which every encoding here keeps
  // as it is.
  bool plain_times_ = false;
  uint64_t time_key_unit_;  // file time units in the pattern's finest place: a second or less
  TimeCell creation_time_;
  TimeCell last_write_time_;
  std::string path_key_;  // the last path encoded (empty at first, as is its encoding)
  std::string path_encoded_;
};

}  // namespace kesh
