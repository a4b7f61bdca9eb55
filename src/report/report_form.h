// The forms of a report: an indented tree, a flat list, an HTML page (a table, or the catalogue),
// nested JSON and the export that ncdu browses. Each form writes its own head, header, entry lines
// and tail over one shared cell formatter; the walk and the build never ask which form they feed,
// only what its traits say (FormTraitsOf).
//
// Protocol (WriteReport drives it): WriteHead, then WriteHeader, once each before the tree is
// made; then, in walk order, WriteEntry for every listed entry and, for every listed folder,
// LeaveFolder after the last entry below it; then WriteTail, once. A form that needs a style sheet
// finds it in its inputs, already read: WriteHead only copies it. Everything a form writes goes to
// the result writer's buffer, already encoded; a refused write raises WriteError from the writer.
//
// The calls for the start folder /w/ holding the file a and the folder d with the file b:
//   WriteHead, WriteHeader,
//   WriteEntry(/w/, level 0),
//     WriteEntry(a, level 1, has_next),
//     WriteEntry(d, level 1),
//       WriteEntry(b, level 2, path "/w/d/"),
//     LeaveFolder(d, level 1),
//   LeaveFolder(/w/, level 0),
//   WriteTail.
// A form written line by line ignores LeaveFolder; a form of nested objects closes the folder
// there.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/date_time_format.h"
#include "platform/text_codec.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// The levels of the walk's way down whose entry has an entry after it, one bit a level (levels
// are 0..255): where a tree's branch lines go on.
using OpenBranches = std::bitset<256>;

// Where an entry stands in the walk.
struct EntryPlace {
  int32_t level = 0;      // 0 for the start folder, 1 for its entries, and so on
  bool has_next = false;  // another entry follows in the same list
  // The levels 1..level-1 whose entry on the way down has an entry after it.
  const OpenBranches* open_branches = nullptr;
  std::string_view path;  // the folder path of the entry's list: empty, or ending in "/"
  const EntryFacts* facts = nullptr;  // the entry's facts, when the scan kept them
};

class ReportForm {
 public:
  virtual ~ReportForm() = default;
  virtual void WriteHead(ResultWriter& out) { (void)out; }
  virtual void WriteHeader(ResultWriter& out) { (void)out; }
  virtual void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) = 0;
  // After the last entry below the listed folder node, which stands at place.
  virtual void LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
    (void)node;
    (void)place;
    (void)out;
  }
  virtual void WriteTail(ResultWriter& out) { (void)out; }
};

// What the build, the derivation of the options and the window's rules know of a form without
// making one.
struct FormTraits {
  bool needs_style_sheet = false;  // the head copies the user's style sheet
  bool allows_dos = true;          // code page 866 may be chosen; else Windows-1251 stands for it
  bool utf8_only = false;          // always written in UTF-8, whatever code page is chosen
  // The extension the window offers to change the result file's to, and the text that an
  // extension already fitting contains (upper case); empty when none is offered.
  std::string_view offered_extension;
  std::string_view fitting_extension;
  // A tree of nested objects: every folder holds its entries, so folders are always listed, and
  // one form writes the whole report (the walk is not cut into runs).
  bool nested = false;
  // The code page a report of this form is written in when code_page is chosen.
  CodePage CodePageFor(CodePage code_page) const {
    if (utf8_only) return CodePage::kUtf8;
    return code_page == CodePage::kDos866 && !allows_dos ? CodePage::kWin1251 : code_page;
  }
};

const FormTraits& FormTraitsOf(ResultKind kind);

// What a form needs besides the options: the formatter of the time columns, the offset from UTC
// in force at the build, and the style sheet that an HTML page copies into its head (its lines
// ending in CR LF).
struct FormInputs {
  const DateTimeFormatter& dates;
  int64_t utc_offset_seconds = 0;
  std::string_view style_sheet;
  int64_t first_line = 1;  // the number of the form's first entry line in the report
  int64_t started_at = 0;  // the moment the build began, in seconds since 1970 (UTC)
};

// The form that the options' ResultType names.
std::unique_ptr<ReportForm> MakeReportForm(const ReportSettings& settings,
                                           const FormInputs& inputs);

}  // namespace kesh
