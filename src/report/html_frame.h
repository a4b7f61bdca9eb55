// What stands around the entry lines: the HTML page head (with the style sheet copied in), the
// header line or row of flat lists and HTML pages, and the HTML page tail. The tree form has
// neither frame nor header.
#pragma once

#include "report/result_writer.h"
#include "tree/report_settings.h"

namespace kesh {

// The HTML head: fixed lines, the style sheet copied from styles_fd line by line (CR or CR LF end
// a line, a lone LF is content, Ctrl+Z ends the file), the title lines and the table start.
// Nothing for other forms. Returns the errno of a failed read of the style sheet, or 0.
int WriteHead(const ReportSettings& settings, int styles_fd, ResultWriter& out);

// The header line (flat list) or row (HTML page) when ShowHeaders is on; nothing for a tree.
void WriteHeaderRow(const ReportSettings& settings, ResultWriter& out);

// The HTML tail; nothing for other forms.
void WriteTail(const ReportSettings& settings, ResultWriter& out);

}  // namespace kesh
