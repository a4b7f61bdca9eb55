/*
 * Streams the tree as nested JSON without building it in memory: an entry is written when the walk
 * reaches it, and a folder's object stays open until LeaveFolder closes it. Every folder entry
 * therefore needs its matching LeaveFolder call after its contents. The flag list_begun_ carries
 * the comma state across all levels, and the two counters gather the figures for the closing
 * report object.
 */
#include "report/json_form.h"

#include <cstring>
#include <string_view>

#include "report/json_text.h"

namespace kesh {

JsonForm::JsonForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings),
      utc_offset_(inputs.utc_offset_seconds),
      cells_(settings, inputs.dates, inputs.utc_offset_seconds,
             CellStyle{.syntax = CellSyntax::kJson, .code_page = CodePage::kUtf8}) {}

void JsonForm::WriteHead(ResultWriter& out) { out.Append("["); }

// The outer array takes the first step of indentation, so level 0 is indented by 2 spaces and
// level 2 by 6.
void JsonForm::StartLine(int32_t level, std::string& buffer) {
  if (list_begun_) buffer.push_back(',');
  buffer.push_back('\n');
  buffer.append(2 * static_cast<size_t>(level + 1), ' ');
}

// One time gives two members: key "mtime" yields "mtime" with the local text and "mtime_epoch"
// with the number.
void JsonForm::AppendTime(std::string_view key, uint64_t file_time, std::string& buffer) const {
  buffer.append(",\"").append(key).append("\":");
  AppendIsoTime(file_time, utc_offset_, buffer);
  buffer.append(",\"").append(key).append("_epoch\":");
  AppendJsonNumber(UnixSeconds(file_time), buffer);
}

void JsonForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  StartLine(place.level, buffer);
  buffer.append(node.IsDir ? "{\"type\":\"directory\",\"name\":\""
                           : "{\"type\":\"file\",\"name\":\"");
  cells_.AppendName(node, {}, buffer);
  buffer.push_back('"');
  AppendNameBytes(node.Name(), buffer);
  // Members follow the order of the column slots. The name is written above in any case, so its
  // column adds nothing here.
  for (const ColumnKind kind : settings_.ColumnKinds) {
    switch (kind) {
      case ColumnKind::kSize:
        buffer.append(",\"size\":");
        AppendJsonNumber(node.Size, buffer);
        break;
      case ColumnKind::kCreationTime:
        AppendTime("ctime", node.CreationTime, buffer);
        break;
      case ColumnKind::kLastWriteTime:
        AppendTime("mtime", node.LastWriteTime, buffer);
        break;
      case ColumnKind::kAttributes:
        buffer.append(",\"attributes\":\"");
        cells_.AppendCell(kind, node, {}, buffer);
        buffer.push_back('"');
        break;
      case ColumnKind::kName:
      case ColumnKind::kNone:
        break;
    }
  }
  if (node.ReadError != 0) {
    buffer.append(",\"error\":\"");
    // The C library's text, the same in every language, for the readers to match.
    AppendJsonText(std::strerror(node.ReadError), buffer);
    buffer.push_back('"');
  }
  if (node.IsDir) {
    buffer.append(",\"contents\":[");
    // One flag serves all depths: opening a folder starts an empty list, and closing it sets the
    // flag again, because the folder is itself an entry of its parent's list.
    list_begun_ = false;
    if (place.level > 0) ++directories_;
  } else {
    buffer.push_back('}');
    list_begun_ = true;
    ++files_;
  }
  out.Commit();
}

void JsonForm::LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  (void)node;
  std::string& buffer = out.buffer();
  // An empty folder closes on its own line as "contents":[]}; otherwise the bracket goes on a new
  // line, indented like the line that opened the folder.
  if (list_begun_) {
    buffer.push_back('\n');
    buffer.append(2 * static_cast<size_t>(place.level + 1), ' ');
  }
  buffer.append("]}");
  list_begun_ = true;
  out.Commit();
}

void JsonForm::WriteTail(ResultWriter& out) {
  std::string& buffer = out.buffer();
  // The report object is one more element of the outer array, so it takes its comma from the same
  // flag as the entries.
  StartLine(0, buffer);
  buffer.append("{\"type\":\"report\",\"directories\":");
  AppendJsonNumber(directories_, buffer);
  buffer.append(",\"files\":");
  AppendJsonNumber(files_, buffer);
  buffer.append("}\n]\n");
  out.Commit();
}

}  // namespace kesh
