// The folder scanner: reads the start folder and everything below it into a Tree before a single
// line is written.
//
// Protocol: the build makes a Scanner over the build's ReportSettings, the compiled masks and the
// stop flag, names the result file to leave out, then calls CreateRootNode() and Scan(root).
// Scan lists one folder at a time: it reads the folder's entries relative to the folder's open
// descriptor (openat, so depth has no PATH_MAX limit; symbolic links are never followed), drops
// what the filters reject, scans each subfolder before placing it (so a folder's Size and
// HasFiles are final when it is placed), prunes empty folders when asked, and places each group
// (files, then folders) in the chosen order with one stable sort. A folder's listing depends on
// nothing but its own entries, which keeps sibling folders open to being listed in parallel.
// Each folder level being listed holds its descriptor, to open its subfolders from; where the
// limit of open files is reached, the shallowest levels give theirs up, and a subfolder is then
// opened one component at a time from the nearest level still held. Folder totals stop at the
// largest size instead of overflowing.
//
// The observer hears of every folder entered (for progress) and, once per folder, of every folder
// that could not be opened or read, or whose entries' facts could not be read (a folder with read
// but no search permission: its names are listed, with zero facts, and its subfolders empty); an
// unreadable folder is no error of the scan: it simply lists what it could. The stop flag
// is read at the entry of every folder: once set, no further folder is listed, while listings
// under way finish their folder.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dir_reader.h"
#include "platform/unique_fd.h"
#include "platform/wildcard_mask.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

class ScanObserver {
 public:
  virtual ~ScanObserver() = default;
  // A folder is about to be listed; path is its full path (valid during the call only).
  virtual void OnFolder(std::string_view path, uint64_t entries_so_far, uint64_t folders_so_far) {
    (void)path, (void)entries_so_far, (void)folders_so_far;
  }
  // A folder could not be opened or read, or its entries' facts could not be; error is the errno
  // value.
  virtual void OnUnreadable(std::string_view path, int error) { (void)path, (void)error; }
};

// The facts of each entry the report will use, so the scan asks the file system for no more.
struct ScanNeeds {
  bool size = false;
  bool creation_time = false;
  bool last_write_time = false;
  bool attributes = false;  // read-only and compressed bits
  static ScanNeeds For(const ReportSettings& settings);
};

class Scanner {
 public:
  // masks holds one compiled mask per item of settings.MaskList (unused when FileMask is "*.*").
  Scanner(const ReportSettings& settings, const std::vector<WildcardMask>& masks,
          const std::atomic<bool>& stop, ScanObserver* observer);
  ~Scanner();

  // The file with this identity (the result file being written) is left out of the tree.
  void ExcludeFile(dev_t device, ino_t inode);

  // The start folder's node: Name is StartDir; times and attributes from the folder itself, or
  // zero when it cannot be read or is hidden.
  TreeNode* CreateRootNode(Tree& tree);

  // Lists ScanDir into root's child list, descending up to 255 levels below it.
  void Scan(Tree& tree, TreeNode* root);

  uint64_t entries() const { return entries_; }
  uint64_t folders() const { return folders_; }

 private:
  struct Listing;  // the scratch of one folder being listed, reused per depth level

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
  // Reads the folder's entries that pass the filters into the listing, as new nodes.
  void ReadEntries(Tree& tree, int fd, Listing& listing);
  bool NameMatches(std::string_view name) const;
  // Whether the entry is the excluded file (the result file).
  bool IsExcluded(int dir_fd, const DirEntry& entry) const;

  const ReportSettings& settings_;
  const std::vector<WildcardMask>& masks_;
  const std::atomic<bool>& stop_;
  ScanObserver* observer_;
  ScanNeeds needs_;
  bool all_names_pass_;
  unsigned file_facts_;  // kStatus* facts read for each file
  unsigned dir_facts_;   // kStatus* facts read for each folder
  bool exclude_ = false;
  dev_t exclude_device_ = 0;
  ino_t exclude_inode_ = 0;
  uint64_t entries_ = 0;
  uint64_t folders_ = 0;
  std::string path_;  // the path of the folder being listed, with its trailing "/"
  DirReader reader_;
  std::string name_key_;  // scratch for one entry's name key
  std::vector<Listing> listings_;
  std::vector<UniqueFd> held_;     // per level: the folder being listed there, while held
  std::vector<size_t> path_ends_;  // per level: the length of its path in path_, "/" included
};

}  // namespace kesh
