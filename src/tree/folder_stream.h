// The hand-over between a scan and a report written while the scan goes on (a streamed report).
//
// Every folder of a streamed scan is a StreamFolder: it owns the nodes and names of its own
// entries (an arena of its own, not the scanning thread's), and one StreamFolder per subfolder,
// in the folder's child-list order. The scan links a folder's entries right after listing them
// (LinkListing: names and reading order do not change while the subfolders are scanned), frees
// the listing and tells three facts, each once, in this order of time:
//   kFolderListed    the entries are linked under the node (FirstChild) and subfolders is set;
//   kFolderHasFiles  a listed file lies somewhere below (told as soon as any listing finds one,
//                    up the whole chain of folders above it);
//   kFolderDone      the folder and everything below it are scanned: its node's Size is its
//                    total (the start folder's excepted: no streamed report shows it), lines
//                    holds the lines the walk writes for it and everything below it, the state
//                    tells finally whether it has files. A folder that is never listed
//                    (unreadable, too deep) is done without being listed.
// The writer (one thread) reads a folder's entries once it is listed, waits (Await) for what a
// line needs, and is then the only one to touch the entries' links: the scan writes nothing of a
// node once its listing is told but ReadError and, at done, the folder's Size. HasFiles is left
// unset on the nodes (the stream's state tells it; no form shows it). Once the writer is
// past a folder that is done, it releases the folder (its StreamFolder, with its arena and its
// subfolders), so memory follows what waits, not the whole tree. The scan reads no StreamFolder
// after telling it done: a subfolder adds its total to its parent before.
//
// A stop or a failure of the scan leaves folders done that were not scanned: the scan marks the
// stream cut first, and Await then tells nothing more, so the writer never takes an unscanned
// folder for an empty one. End (after the scan, whatever happened) lets a waiting writer go. The
// writer that gives up (a refused write) abandons the stream, which stops the scan.
//
// The scan does not run far ahead of the writer: a worker about to list a folder waits while more
// than kWaitingEntries entries are listed and not yet released, so that the memory of a build
// stays within what waits for the writer; but never while the writer waits for a folder that no
// worker is listing, or for more than one listing (a folder's files, a folder done), so that
// whatever the writer waits for goes on. The pool lists the folders in walk order
// (parallel_scan.h), so the folder the writer waits for is the next one taken.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "tree/folder_listing.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// Entries listed and not yet written, past which the scan waits for the writer: about 40 MiB of
// nodes and names.
inline constexpr int64_t kWaitingEntries = 500'000;

inline constexpr uint32_t kFolderListed = 1;
inline constexpr uint32_t kFolderHasFiles = 2;
inline constexpr uint32_t kFolderDone = 4;
inline constexpr uint32_t kFolderStarted = 8;  // a worker is listing it

class FolderStream;

struct StreamFolder {
  StreamFolder(TreeNode* folder_node, StreamFolder* parent_folder, FolderStream& folder_stream)
      : node(folder_node), parent(parent_folder), stream(folder_stream) {}
  ~StreamFolder();
  StreamFolder(const StreamFolder&) = delete;
  StreamFolder& operator=(const StreamFolder&) = delete;

  TreeNode* node;  // in the parent's arena (the tree's for the start folder)
  StreamFolder* parent;
  FolderStream& stream;
  NodeArena entries;
  // One per subfolder in child-list order; the writer empties the places it has released.
  std::vector<std::unique_ptr<StreamFolder>> subfolders;
  int32_t level = 0;               // of the folder's line
  std::atomic<uint32_t> state{0};  // kFolder* bits
  std::atomic<int64_t> total{0};   // the sizes below, as far as they are scanned
  std::atomic<uint64_t> lines{0};  // the lines of the walk below, as far as they are scanned
};

class FolderStream {
 public:
  // The options the walk writes by (which entries are listed, pruning, MaxLevel).
  explicit FolderStream(const ReportSettings& settings) : settings_(settings) {}
  FolderStream(const FolderStream&) = delete;
  FolderStream& operator=(const FolderStream&) = delete;

  // The start folder's StreamFolder; the scan gives it its node before telling anything of it.
  StreamFolder& root() { return root_; }

  // The scan's side. Listed links the folder's entries (listing.dirs then in child-list order),
  // totals its files, makes its subfolders' StreamFolders and frees the listing.
  void Listed(StreamFolder& folder, Listing& listing);
  void Done(StreamFolder& folder);
  // A worker begins to list the folder.
  void Started(StreamFolder& folder);
  // Waits while more entries than kWaitingEntries are listed and not yet released, unless the
  // writer waits for a folder that no worker is listing (or for more than a listing).
  void Throttle();
  // For a scan that runs before the writer (no thread for it): no worker waits for room.
  void HoldNothingBack() { holds_back_ = false; }
  // A folder's entries are released (its StreamFolder goes).
  void Released(size_t entries);
  // Before any folder is left unscanned by a stop or a failure.
  void Cut() { cut_.store(true, std::memory_order_relaxed); }
  // After the scan, whatever happened.
  void End();
  bool abandoned() const { return abandoned_.load(std::memory_order_relaxed); }

  // The writer's side. Waits until the folder's state has one of bits and returns the state; 0
  // when the stream is cut or ended first.
  uint32_t Await(const StreamFolder& folder, uint32_t bits);
  void Abandon();

 private:
  // Whether the writer waits for this folder now.
  bool Awaited(const StreamFolder& folder) const;
  // Wakes the writer.
  void Tell();
  // Wakes the workers that wait for room.
  void MakeRoom();

  const ReportSettings& settings_;
  std::atomic<int64_t> waiting_{0};    // entries listed and not yet released
  std::atomic<uint32_t> room_{0};      // counts the wakings of the workers, to wait on
  std::atomic<bool> starving_{false};  // the writer waits for what the workers must do first
  bool holds_back_ = true;             // workers wait for room (a writer runs alongside)
  StreamFolder root_{nullptr, nullptr, *this};
  std::atomic<const StreamFolder*> awaited_{nullptr};  // the folder the writer waits for
  std::atomic<uint32_t> told_{0};  // counts the wakings of the writer, for it to wait on
  std::atomic<bool> cut_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> abandoned_{false};
};

}  // namespace kesh
