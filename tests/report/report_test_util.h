// Helpers of the report writer tests: trees declared by hand, a whole report run into a real file
// and read back, Cyrillic texts in the two code pages, and a readable form of output bytes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/date_time_format.h"
#include "platform/locale_data.h"
#include "platform/unique_fd.h"
#include "report/parallel_walk.h"
#include "report/result_writer.h"
#include "report/write_report.h"
#include "support/temp_tree.h"
#include "support/test_locale.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh::test_support {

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

// The tree the report tests share: two files and two folders below /work/, one folder nesting
// another.
inline TreeNode* WorkTree(Tree& tree, std::string_view docs = "Docs") {
  return Folder(
      tree, "/work/",
      {File(tree, "a.txt", 1), File(tree, "b.txt", 2), Folder(tree, docs, {File(tree, "c.doc", 3)}),
       Folder(tree, "Src",
              {File(tree, "main.c", 4), Folder(tree, "Lib", {File(tree, "x.h", 5)})})});
}

struct ReportRun {
  std::string css;  // the style sheet's bytes (HTML pages)
  int64_t utc_offset_seconds = 0;
  bool stop = false;          // a stop was requested during the scan
  bool stop_writing = false;  // a stop was requested as the entries began to be written
};

// Asks for the stop when the build turns to writing the entries.
class StopAtWriting : public BuildObserver {
 public:
  explicit StopAtWriting(std::atomic<bool>* stop) : stop_(stop) {}
  void OnPhase(BuildPhase phase) override {
    if (stop_ != nullptr && phase == BuildPhase::kWriting) stop_->store(true);
  }

 private:
  std::atomic<bool>* stop_;
};

// A form that asks for the stop when it formats the entry of the given name, and otherwise writes
// as the form it wraps.
class StoppingForm : public ReportForm {
 public:
  StoppingForm(std::unique_ptr<ReportForm> form, std::string_view name, std::atomic<bool>& stop)
      : form_(std::move(form)), name_(name), stop_(stop) {}
  void WriteHead(ResultWriter& out) override { form_->WriteHead(out); }
  void WriteHeader(ResultWriter& out) override { form_->WriteHeader(out); }
  void WriteTail(ResultWriter& out) override { form_->WriteTail(out); }
  void WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override {
    if (node.Name() == name_) stop_.store(true);
    form_->WriteEntry(node, place, out);
  }
  void LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) override {
    form_->LeaveFolder(node, place, out);
  }

 private:
  std::unique_ptr<ReportForm> form_;
  std::string_view name_;
  std::atomic<bool>& stop_;
};

// Writes a whole report of root, as the build does, into a real file and returns the file's bytes.
inline std::string WriteReport(const ReportSettings& settings, TreeNode* root,
                               const ReportRun& run = {}) {
  const TempDir folder;
  const std::string styles = folder / "styles.css";
  const std::string result = folder / "result.txt";
  WriteFile(styles, run.css);
  const UniqueFd styles_fd(open(styles.c_str(), O_RDONLY | O_CLOEXEC));
  UniqueFd result_fd(open(result.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  EXPECT_TRUE(styles_fd);
  EXPECT_TRUE(result_fd);
  const DateTimeFormatter formatter(settings.DateTimeFormat, TestLocale());
  std::atomic<bool> stop(run.stop);
  ResultWriter out(std::move(result_fd));
  StopAtWriting observer(run.stop_writing ? &stop : nullptr);
  const ReportResult written = WriteReport(
      settings, {formatter, run.utc_offset_seconds, styles_fd.get()}, out, [root] { return root; },
      stop, observer);
  EXPECT_EQ(written.outcome,
            run.stop || run.stop_writing ? BuildOutcome::kStopped : BuildOutcome::kCompleted);
  return ReadFile(result);
}

// The bytes of a walk of root into the form the options name: on one thread, or cut into runs as
// cuts say and formatted on threads threads.
inline std::string WalkBytes(const ReportSettings& settings, const TreeNode* root, int threads,
                             std::string_view date_format, const WalkCuts& cuts) {
  const DateTimeFormatter dates(date_format, TestLocale());
  const FormMaker make_form = [&](int64_t first_line) {
    return MakeReportForm(settings, {dates, 0, {}, first_line});
  };
  const std::atomic<bool> stop(false);
  ResultWriter out = ResultWriter::InMemory();
  WalkTreeInParallel(root, settings, stop, make_form, out, threads, cuts);
  return out.TakeBuffer();
}

// Cyrillic texts as their Windows-1251 or code page 866 bytes.
inline std::string Cp1251(std::string_view utf8) { return ToCodePage(utf8, "CP1251"); }
inline std::string Cp866(std::string_view utf8) { return ToCodePage(utf8, "CP866"); }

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

}  // namespace kesh::test_support
