// The user's style sheet, read whole before an HTML page's head is written, so that a failed read
// is known (and reported) before the page begins.
#pragma once

#include <string>

namespace kesh {

// Reads the style sheet open as styles_fd line by line into lines, each line ending in CR LF: a
// CR or a CR LF pair ends a line, a lone LF is content, Ctrl+Z ends the file. A read error ends
// the reading as the end of the file would. Returns that error (errno), or 0.
int ReadStyleSheet(int styles_fd, std::string& lines);

}  // namespace kesh
