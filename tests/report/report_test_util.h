// Helpers of the report writer tests: trees declared by hand, a whole report run into a real file
// and read back, Cyrillic texts in the two code pages, and a readable form of output bytes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/date_time_format.h"
#include "platform/locale_data.h"
#include "report/entry_writer.h"
#include "report/html_frame.h"
#include "report/report_state.h"
#include "report/report_walk.h"
#include "report/result_writer.h"
#include "support/temp_tree.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh::testing_support {

// Nodes made as the scanner makes them: files first, then folders, in the order given; a folder's
// Size is the total of its content.
inline TreeNode* File(Tree& tree, std::string_view name, int64_t size = 0,
                      uint32_t attributes = 0) {
  TreeNode* node = tree.NewNode(name);
  node->Size = size;
  node->Attributes = attributes;
  return node;
}

inline TreeNode* Folder(Tree& tree, std::string_view name,
                        std::initializer_list<TreeNode*> content) {
  TreeNode* node = tree.NewNode(name);
  node->IsDir = true;
  node->Attributes = kAttrDirectory;
  TreeNode** link = &node->FirstChild;
  for (TreeNode* child : content) {
    node->Size += child->Size;
    *link = child;
    link = &child->NextSibling;
  }
  return node;
}

// Fixed regional settings, so that outputs do not depend on the machine's locale.
inline LocaleData TestLocale() {
  LocaleData locale;
  locale.short_date = "dd.mm.yyyy";
  locale.long_date = "d mmmm yyyy";
  locale.short_time = "hh:nn";
  locale.long_time = "hh:nn:ss";
  locale.date_separator = ".";
  locale.time_separator = ":";
  return locale;
}

struct ReportRun {
  std::string css;  // the style sheet's bytes (HTML pages)
  int64_t utc_offset_seconds = 0;
  bool stop = false;  // a stop was requested during the scan
};

// Writes a whole report of root as the build does (head, header, entries, tail) into a real file
// and returns the file's bytes.
inline std::string WriteReport(const ReportSettings& settings, TreeNode* root,
                               const ReportRun& run = {}) {
  const testing::TempDir folder;
  const std::string styles = folder / "styles.css";
  const std::string result = folder / "result.txt";
  testing::WriteFile(styles, run.css);
  const int styles_fd = open(styles.c_str(), O_RDONLY | O_CLOEXEC);
  const int result_fd = open(result.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(styles_fd, 0);
  EXPECT_GE(result_fd, 0);
  const DateTimeFormatter formatter(settings.DateTimeFormat, TestLocale());
  ReportState state;
  const std::atomic<bool> stop(run.stop);
  {
    ResultWriter out(result_fd, true);
    EntryWriter entries(settings, formatter, run.utc_offset_seconds, state, out);
    EXPECT_EQ(WriteHead(settings, styles_fd, out), 0);
    WriteHeaderRow(settings, out);
    WriteTree(root, settings, stop, state, entries);
    WriteTail(settings, out);
    out.Close();
  }
  close(styles_fd);
  EXPECT_EQ(state.Level, -1);
  EXPECT_TRUE(state.OpenBranches.none());
  return testing::ReadFile(result);
}

// Cyrillic texts as their Windows-1251 or code page 866 bytes.
inline std::string Cp1251(std::string_view utf8) { return testing::ToCodePage(utf8, "CP1251"); }
inline std::string Cp866(std::string_view utf8) { return testing::ToCodePage(utf8, "CP866"); }

// Output bytes one line per line: CR LF shown as \r\n before the break, other control and
// non-ASCII bytes as \xNN, so that a failed comparison shows a line diff.
inline std::string Readable(std::string_view bytes) {
  std::ostringstream out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out << "\\r\\n\n";
      ++i;
    } else if (byte < 0x20 || byte >= 0x7F || byte == '\\') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
    } else {
      out << static_cast<char>(byte);
    }
  }
  return out.str();
}

// Joins lines, each ending in CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) out.append(line).append("\r\n");
  return out;
}

}  // namespace kesh::testing_support
