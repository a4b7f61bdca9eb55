// One whole report, from the head to the closed result file.
//
// WriteReport reads the style sheet when the form needs one (a failed read is reported, and the
// report goes on with what was read), makes the form the options name, writes its head and header
// and flushes them, so they are on disk while the tree is being made; then it asks for the tree
// (the build scans, a test hands over a tree of its own), walks it into the form, writes the tail
// and closes the output. The observer hears the phases in order: kScanning before the tree is asked
// for, kWriting before the walk, kDone at the end. A stop requested while the tree is made gives a
// stopped report: head, header and tail only. A stop requested while the entries are written ends
// them after a run of whole lines (parallel_walk.h): head, header, the lines written so far and the
// tail, so a tree or a flat list ends with a whole line and a page is closed as usual; a nested
// form (JSON, the ncdu export) ends the lists it has begun, so the document still parses. A
// refused write, or any other failure, ends the report where it happened; the tail and the close
// are still attempted, and the first failure is the one reported.
//
// A report that streams (stream_walk.h) is written while it is scanned: the scan runs on a thread
// of its own (its pool's first worker) and the entries are cut into runs as the scan settles
// them, formatted on worker threads and written in order on the calling thread (stream_walk.h);
// kScanning lasts while folders are listed, lines being written meanwhile, and kWriting comes when
// the scan has ended (told from the scan's thread) for the lines still to write. A stop ends the
// output after whole lines, as above; a stop before the first line leaves head, header and tail, as
// before. Where no thread can be started, the scan runs first on the calling thread and the walk
// follows.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/folder_stream.h"
#include "tree/report_settings.h"
#include "tree/scanner.h"
#include "tree/tree_node.h"

namespace kesh {

enum class BuildPhase { kScanning, kWriting, kDone };

class BuildObserver : public ScanObserver {
 public:
  virtual void OnPhase(BuildPhase phase) { (void)phase; }
};

enum class BuildOutcome { kCompleted, kStopped, kWriteFailed, kFailed };

struct ReportResult {
  BuildOutcome outcome = BuildOutcome::kCompleted;
  // The system's reason of a failed write or style sheet read, or the message of another failure.
  std::string failure_reason;
};

// What a report needs besides the options: the formatter of the time columns, the offset from UTC
// in force at the build, and the style sheet, open (read only when the form needs one).
struct ReportInputs {
  const DateTimeFormatter& dates;
  int64_t utc_offset_seconds = 0;
  int styles_fd = -1;
  int64_t started_at = 0;  // the moment the build began, in seconds since 1970 (UTC)
};

// Makes the tree of the report and returns its root.
using TreeMaker = std::function<const TreeNode*()>;
// Scans the tree of the report into a stream (Scanner::Stream), ending it in any case.
using TreeStreamer = std::function<void(FolderStream& stream)>;

// The entries are formatted on threads threads (the tree's lines go out in walk order all the
// same). With stream_tree, a report that streams (stream_walk.h) is scanned by it instead of
// make_tree.
ReportResult WriteReport(const ReportSettings& settings, const ReportInputs& inputs,
                         ResultWriter& out, const TreeMaker& make_tree,
                         const std::atomic<bool>& stop, BuildObserver& observer, int threads = 1,
                         const TreeStreamer& stream_tree = {});

}  // namespace kesh
