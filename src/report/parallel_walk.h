// The output walk over the finished tree: depth first in child-list order, down to MaxLevel.
// Every node the options list (folders with IncludeDirs, files with IncludeFiles, the start
// folder unless HideStartDir) goes to the form with its place: its level, the open branches above
// it, whether an entry follows it, and the folder path of its list. A folder is entered even when
// folders are not listed, so that its files are. A listed folder is left (LeaveFolder) after the
// last entry below it. The start folder's line shows its name as PathMode asks, and its entries
// carry that name as their path.
//
// A small tree is walked as one stretch from the start folder, written by one form; that is the
// reference the walk cut into runs matches byte for byte. A larger tree is cut, in walk order,
// into runs: a run is a stretch of consecutive entries of one list with everything below them, or
// the line of one large folder alone (its content then being cut into runs of its own, followed by
// a run of the folder's leaving). A run carries the walk's state where it starts (level, open
// branches, folder path, the number of its first line), so it can be formatted by a form of its
// own into a buffer of its own, on any thread. The lines are counted and the runs planned on the
// threads too: each counts, then plans, whole folders of the tree shared out among them (the start
// folder's subfolders or, where one of those holds most of the tree, folders further down), and
// the walk above those folders is planned around their runs, numbering their lines on; the buffers
// are written to the result file in walk order, by the calling thread. At most a few runs wait
// formatted ahead of the writing, so memory stays bounded. The tree is cut on one thread too (one
// formats while the caller writes), so that a stop can end the writing: the stop flag is read
// before each run is written, and a stop during the walk ends the output after the last whole run
// written, so the file holds whole lines, a beginning of the full walk's. A nested form
// (FormTraits::nested) is not walked here: its entries depend on all before them, so WriteReport
// walks it with the one form of the whole report.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// Makes a form whose first entry line is line first_line of the report (the HTML page's rows
// take their class from it).
using FormMaker = std::function<std::unique_ptr<ReportForm>(int64_t first_line)>;

// Where the walk is cut: a tree of fewer lines than parallel_from is written on the calling
// thread alone; runs have about a sixteenth of a thread's share of the lines, at most 512 and no
// fewer than smallest_run.
struct WalkCuts {
  uint64_t parallel_from = 20000;
  uint64_t smallest_run = 512;
};

// Writes root and everything below it on threads threads; raises WriteError from the result
// writer and passes on a failure of a formatting thread. Returns false when a stop came before
// every run was written. A tree too small to be cut is written whole unless the stop came first.
bool WalkTreeInParallel(const TreeNode* root, const ReportSettings& settings,
                        const std::atomic<bool>& stop, const FormMaker& make_form,
                        ResultWriter& out, int threads, const WalkCuts& cuts = {});

}  // namespace kesh
