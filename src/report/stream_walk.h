// The walk of a report written while its folders are still being scanned (a streamed report):
// the lines of a folder go out as soon as nothing left to scan can change them and everything
// before them is written, and what is written is released (folder_stream.h), so the memory of a
// build follows what waits, not the whole tree.
//
// What a line depends on, and so which reports stream (ReportStreams):
//   - its place among its siblings: fixed once the folder is listed when the order is the
//     reading order or the name order (kReadOrder, kName, kNone, each reversed or not); in size
//     or time order a folder's place depends on its whole subtree, so those do not stream;
//   - the folder's total, where a line shows it (a size column of a folder line, in a flat list
//     or a page): known once the folder is done. The start folder's line would wait for the
//     whole tree, so a report that shows it with its total does not stream; with LinksOnce the
//     totals are counted again over the whole tree, so such a report does not stream either;
//   - whether an entry follows it in its list (a tree's branch glyphs), and whether a folder is
//     listed at all: with SkipEmptyDirs a folder stays once a file is found anywhere below it
//     and goes once it is done without one; the walk drops it from the list then;
//   - nothing else: names, times and attributes are an entry's own. A page's head and tail do
//     not depend on the entries, and its rows are numbered in walk order.
// A nested form (JSON, the ncdu export) does not stream: its objects hold their whole content.
//
// The walk goes down the lists as the scan settles them, in walk order, resumed in the folder it
// waits on, and cuts what it has passed into runs (stream_runs.h): files of one list, a folder
// whose whole subtree is scanned (with all of it) when it is small enough, or else a folder's
// line alone, its content then walked in turn, and its leaving. The runs are formatted on
// threads - 1 worker threads and written in order on the calling thread: the same bytes as the
// walk of the finished tree. A folder goes with the run that writes its last line and is released
// once that run is written. The stop flag is read before every entry and every run written: a
// stop, or a scan cut short, ends the output after whole runs, a beginning of the full report's.
#pragma once

#include <atomic>

#include "report/parallel_walk.h"
#include "report/report_form.h"
#include "report/result_writer.h"
#include "tree/folder_stream.h"
#include "tree/report_settings.h"

namespace kesh {

// Whether the report's lines can be written while the scan goes on.
bool ReportStreams(const ReportSettings& settings);

// Writes the start folder's line, its entries and its leaving from the stream as the scan
// settles them; raises WriteError from the writer. False when a stop, or a scan that ended
// before the tree was whole, ended the walk first.
bool WalkStream(FolderStream& stream, const ReportSettings& settings, const std::atomic<bool>& stop,
                const FormMaker& make_form, ResultWriter& out, int threads);

}  // namespace kesh
