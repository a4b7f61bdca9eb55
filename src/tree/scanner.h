// The folder scanner: reads the start folder and everything below it into a Tree before a single
// line is written.
//
// Protocol: the build makes a Scanner over the build's ReportSettings, its name filter, the stop
// flag and a number of threads, names the result file to leave out, then calls CreateRootNode()
// and Scan(root). Every folder is listed the same way (folder_listing.h): its entries read
// relative to the folder's open descriptor (so depth has no PATH_MAX limit; symbolic links are
// never followed), what the filters reject dropped, and the folder placed once its subfolders are
// final (so a folder's Size and HasFiles are final when it is placed): empty folders pruned when
// asked, each group (files, then folders) in the chosen order. A folder's listing depends on
// nothing but its own entries, so the order in which folders are listed never shows.
//
// On one thread Scan lists the folders depth first. Each folder level being listed holds its
// descriptor, to open its subfolders from; where the limit of open files is reached, the
// shallowest levels give theirs up, and a subfolder is then opened one component at a time from
// the nearest level still held. On several threads the folders are tasks of a pool
// (parallel_scan.h), with no more threads than the limit of open files has descriptors for; where
// it has them for one alone, the scan is the one on one thread. Folder totals stop at the largest
// size instead of overflowing.
//
// The observer hears of every folder entered (for progress) and, once per folder, of every folder
// that could not be opened or read, or whose entries' facts could not be read (a folder with read
// but no search permission: its names are listed, with zero facts, and its subfolders empty); an
// unreadable folder is no error of the scan: it simply lists what it could, and its node keeps the
// failure (ReadError) for the forms that mark it. The facts only some forms need (EntryFacts) are
// kept when the options ask for them (ScanNeeds::facts); with LinksOnce the totals are counted
// again once the tree is whole (links_once.h), so they do not depend on the order in which
// folders were listed. A report that can be written while the folders are being listed gets them
// through a FolderStream (Stream; parallel_scan.h). The stop flag is read
// at the entry of every folder: once set, no further folder is begun, while listings under way
// finish their folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"
#include "tree/folder_listing.h"
#include "tree/folder_stream.h"
#include "tree/name_filter.h"
#include "tree/report_settings.h"
#include "tree/scan_observer.h"
#include "tree/tree_node.h"

namespace kesh {

class Scanner {
 public:
  // names says which files are listed and which folders entered (excluded folders are neither
  // listed nor counted). threads is how many threads list folders: 1 lists them one after another
  // on the calling thread; more list them on a pool of that many, each with its own arena of the
  // tree.
  Scanner(const ReportSettings& settings, const NameFilter& names, const std::atomic<bool>& stop,
          ScanObserver* observer, int threads = 1);
  ~Scanner();

  // The file with this identity (the result file being written) is left out of the tree.
  void ExcludeFile(const FileIdentity& identity);

  // The start folder's node: Name is StartDir; times and attributes from the folder itself, or
  // zero when it cannot be read or is hidden.
  TreeNode* CreateRootNode(Tree& tree);

  // Lists ScanDir into root's child list, descending up to 255 levels below it. The tree needs an
  // arena per thread.
  void Scan(Tree& tree, TreeNode* root);
  // The same scan handed to a report written meanwhile (folder_stream.h): root becomes the
  // stream's start folder, every folder is listed by the pool (one thread or more), and the
  // stream is ended when the scan is, also by a failure. Totals are not counted again with
  // LinksOnce (a streamed report shows no folder total then).
  void Stream(Tree& tree, TreeNode* root, FolderStream& stream);
  // The start folder's node made and scanned: into the tree, or handed to stream when given.
  TreeNode* ScanFromRoot(Tree& tree, FolderStream* stream);

  uint64_t entries() const { return entries_; }
  uint64_t folders() const { return folders_; }

 private:
  // Opens the start folder into held_[0]; false (the failure told) when it cannot be listed.
  bool OpenStartFolder(TreeNode* root);
  void ScanOnPool(Tree& tree, TreeNode* root, int threads, FolderStream* stream);
  // Whether a folder at this level may be listed: not past the deepest level, and no stop.
  bool MayList(int level) const;
  // Opens the folder node (a child of the folder listed at level - 1) and lists it.
  void ScanSubfolder(Tree& tree, TreeNode* node, int level);
  // Opens the folder at level, whose path is in path_, into held_[level]; gives up held
  // descriptors of shallower levels while the limit of open files is in the way. Returns 0 or the
  // errno value.
  int OpenFolder(int level);
  // Opens the folder at level from the folder held at ancestor, one component at a time.
  int OpenBelow(int ancestor, int level);
  // Closes the descriptor of the shallowest level held between the start folder and level;
  // false when there is none.
  bool ReleaseShallowest(int level);
  // Lists the folder open as held_[level], whose path with its trailing "/" is in path_, into
  // node.
  void ListFolder(Tree& tree, TreeNode* node, int level);

  const ReportSettings& settings_;
  ListingRules rules_;
  const std::atomic<bool>& stop_;
  ScanObserver* observer_;
  int threads_;
  uint64_t entries_ = 0;
  uint64_t folders_ = 0;
  std::string path_;  // the path of the folder being listed, with its trailing "/"
  FolderReader reader_;
  std::vector<Listing> listings_;
  std::vector<UniqueFd> held_;     // per level: the folder being listed there, while held
  std::vector<size_t> path_ends_;  // per level: the length of its path in path_, "/" included
};

}  // namespace kesh
