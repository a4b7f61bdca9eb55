// Listing one folder, the step that every scan repeats: reading the folder's entries, their facts
// and their order, and placing them under the folder's node once its subfolders are final.
//
// Protocol, for one folder open as a descriptor:
//   FolderReader::ReadNames  reads the names (getdents64) and drops what the name filters reject
//                            (or marks it Excluded, for the ncdu export);
//   FolderReader::ReadFacts  reads the facts the report uses (statx) of a range of those entries,
//                            so a huge folder's ranges can be read on several threads at once;
//   FolderReader::Collect    makes the nodes of the entries that stay into an arena, with their
//                            sort keys, into a Listing: the files already in their placed order
//                            (their nodes made in it), the folders in reading order;
//   CheckSearchable          names a folder whose names can be read but nothing else;
//   PlaceListing             (once every subfolder of the listing is final) drops empty folders
//                            when asked, totals the folder, puts the folders in the chosen
//                            order and links the files, then the folders (LinkListing: the
//                            ordering and linking alone, which a streamed report does right
//                            after Collect).
// A listing depends on nothing but the folder's own entries, so folders can be listed on any
// thread in any order and still make the same tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dir_reader.h"
#include "platform/file_identity.h"
#include "platform/file_status.h"
#include "tree/kept_blocks.h"
#include "tree/name_filter.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {

// The facts of each entry the report will use, so the scan asks the file system for no more.
struct ScanNeeds {
  bool size = false;
  bool creation_time = false;
  bool last_write_time = false;
  bool attributes = false;  // read-only and compressed bits
  bool facts = false;       // EntryFacts of every entry (the ncdu export, hard links counted once)
  bool excluded = false;    // the entries the masks leave out, marked (the ncdu export)
  static ScanNeeds For(const ReportSettings& settings);
};

// What every folder of one scan is listed by: the options, the name filter, the facts to read
// and the file to leave out. Read-only while folders are listed.
struct ListingRules {
  ListingRules(const ReportSettings& settings, const NameFilter& names);

  // Whether an entry of this name and kind passes the name filter.
  bool Passes(std::string_view name, bool is_dir) const {
    return is_dir ? names.EntersFolder(name) : names.ListsFile(name);
  }
  // Whether the entry is the excluded file (the result file).
  bool IsExcluded(int dir_fd, const DirEntry& entry) const {
    return exclude && EntryIsFile(dir_fd, entry, *exclude);
  }

  const ReportSettings& settings;
  const NameFilter& names;
  ScanNeeds needs;
  unsigned file_facts;                  // kStatus* facts read for each file
  unsigned dir_facts;                   // kStatus* facts read for each folder
  std::optional<FileIdentity> exclude;  // the file left out (the result file), if any
};

// One entry of a group being placed: its node, and its key in the chosen order. Entries with
// equal keys keep the order in which they were read.
struct SortItem {
  TreeNode* node;
  uint64_t key;          // the ordered number, or the name key's first bytes
  uint64_t next_key;     // the name key's next bytes (most names differ within these sixteen)
  size_t name_offset;    // in Listing::name_keys: the name key's bytes beyond its first sixteen
  uint32_t name_length;  // of the whole name key
  uint32_t order;        // position in the order the folder was read
};

// The entries of one folder, from their reading to their placing.
struct Listing {
  std::vector<SortItem> files;
  std::vector<SortItem> dirs;
  std::string name_keys;  // the name keys' bytes beyond their first sixteen, one after another
  int read_error = 0;     // the failure that ended the reading of the names (errno), or 0
  int facts_error = 0;    // the first failure to read an entry's facts (errno), or 0

  void Clear();
  // The failure to name the folder by: a failed reading, else a failed reading of facts.
  int error() const { return read_error != 0 ? read_error : facts_error; }
};

// Reads folders, one at a time; one reader serves one thread (its buffers are reused).
class FolderReader {
 public:
  explicit FolderReader(const ListingRules& rules) : rules_(rules) {}

  // Reads the names of the folder open as fd; returns how many entries passed the name filters.
  size_t ReadNames(int fd);
  // The bytes of the names the last ReadNames kept (a little more than their text).
  size_t names_size() const { return names_.bytes(); }
  int read_error() const { return reader_.error(); }
  // Reads the facts of the entries [begin, end) of the last ReadNames; disjoint ranges may be
  // read on different threads at once.
  void ReadFacts(int fd, size_t begin, size_t end);
  // The entries that stay become nodes of arena and items of listing, the files in their placed
  // order; returns how many.
  size_t Collect(NodeArena& arena, Listing& listing);

 private:
  // An entry read, with the facts the report keeps of it.
  struct Candidate {
    const char* name;  // in names_, followed by a NUL byte
    uint64_t inode;
    int64_t size;  // the size the report shows: allocated or apparent, as the options say
    uint64_t creation_time;
    uint64_t last_write_time;
    uint32_t name_length;
    uint32_t attributes;  // the kFileAttribute* bits the listing and the status told
    int error;            // a failure to read the facts, other than the entry being gone
    unsigned char type;   // kEntryType* as the folder listing gave it
    bool keep;
    bool excluded;  // refused by the name filter, kept to be marked
    bool is_dir;
    bool facts_read;  // the listing gave the facts (Windows)
  };
  void ReadFactsOf(int fd, size_t index);
  TreeNode* MakeNode(NodeArena& arena, size_t index) const;
  // Keeps the facts of status that the report uses in the candidate (and in facts_ at index).
  void KeepStatus(const FileStatus& status, size_t index, Candidate& candidate);

  const ListingRules& rules_;
  DirReader reader_;
  KeptTexts names_;
  KeptBlocks<Candidate> candidates_;
  KeptBlocks<EntryFacts, 512> facts_;      // beside each candidate when the report keeps them
  std::string name_key_;                   // scratch for one entry's name key
  std::vector<uint32_t> file_candidates_;  // scratch: the candidate of each file, by reading order
};

// A folder whose names could be read but nothing else (read but no search permission): where
// the report needs no facts, one subfolder's type tells. Sets the listing's facts_error then.
void CheckSearchable(const ListingRules& rules, int fd, Listing& listing);

// Places the listing (as Collect made it) under its folder: empty folders dropped when asked, the
// folder's Size and HasFiles totalled (stopping at the largest size), the folders put in the
// chosen order, files then folders linked. Every subfolder of the listing must be final.
void PlaceListing(const ReportSettings& settings, Listing& listing, TreeNode& folder);

// The last step of PlaceListing alone: files then folders linked under the folder, each group in
// the chosen order (listing.dirs is left in that order), nothing dropped, nothing totalled. In
// an order that depends only on names or on reading, it needs no subfolder to be final.
void LinkListing(const ReportSettings& settings, Listing& listing, TreeNode& folder);

// The facts kept beside an entry's node, from its status.
void KeepEntryFacts(const FileStatus& status, EntryFacts& facts);

// The total size of a listing's files, and whether any of them is listed (not only kept, left
// out by a mask, for the ncdu export).
struct FilesTotal {
  int64_t size = 0;
  bool any_listed = false;
};
FilesTotal TotalOfFiles(const Listing& listing);

// Folder totals stop at the largest size rather than overflow.
int64_t SaturatingSum(int64_t a, int64_t b);

}  // namespace kesh
