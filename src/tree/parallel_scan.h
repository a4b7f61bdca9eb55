// The scan on several threads: the folders of the tree are tasks of a work pool.
//
// A task lists one folder (one worker reads its names in the folder's own order, and the facts
// of a huge folder are read in pieces by whichever workers are free), then pushes one task per
// subfolder. Each folder counts its unfinished parts: its own listing and every subfolder. The
// worker that finishes the last part places the folder (empty folders dropped when asked, totals,
// order) and passes the finish on to the folder's parent. The tree is therefore the same as a
// scan on one thread makes, whatever the threads' timing: only each folder's own entries decide
// its listing. Nodes come from the worker's own arena; nothing passes between threads per entry.
//
// Descriptors: a folder's descriptor is kept open for its subfolders to be opened from, while the
// number of descriptors kept stays within a budget taken from the limit of open files; past it,
// a subfolder is opened one component at a time from the start folder. Everything the scan tells
// the observer, it tells one thing at a time; the stop flag is read at every folder.
//
// A streamed scan (folder_stream.h) hands every folder to a FolderStream instead: its entries go
// to the folder's own arena and are linked as soon as they are listed; a subfolder's task is
// keyed by its place in walk order (the pool takes the smallest key first), so the folders early
// in the report are listed first, and a worker waits before a folder while too many entries wait
// for the writer. A finished folder is told done rather than placed. What is streamed is thus the
// same tree, less what the report need not wait for: folders are not dropped (the writer drops
// the empty ones it meets).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "tree/folder_listing.h"
#include "tree/folder_stream.h"
#include "tree/scan_observer.h"
#include "tree/tree_node.h"

namespace kesh {

struct ParallelScanCounts {
  uint64_t entries = 0;
  uint64_t folders = 0;
};

// How many of threads workers the limit of open files lets list folders at once, each with the
// descriptors it needs besides those the scan keeps (at least one: one thread always gets by).
int ScanThreadsWithinOpenFiles(int threads);

// Lists the start folder, open as start_fd with its path (ending in "/") start_path, into root
// and everything below it, up to deepest_level levels below it, on threads threads (the tree
// needs as many arenas), or into stream (whose root's node is root) when there is one.
ParallelScanCounts ScanInParallel(const ListingRules& rules, const std::atomic<bool>& stop,
                                  ScanObserver& observer, int threads, int deepest_level,
                                  int start_fd, const std::string& start_path, Tree& tree,
                                  TreeNode* root, FolderStream* stream = nullptr);

}  // namespace kesh
