#include "tree/folder_listing.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/unicode_case.h"

namespace kesh {

namespace {

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

// The first eight bytes of a name key, zero-padded, as a number of the same order; keys with
// equal prefixes (the first sixteen bytes) are told apart by their full bytes.
uint64_t KeyPrefix(std::string_view key) {
  uint64_t prefix = 0;
  std::memcpy(&prefix, key.data(), std::min(key.size(), sizeof(prefix)));
  if constexpr (std::endian::native == std::endian::little) prefix = __builtin_bswap64(prefix);
  return prefix;
}

// A file time or a size as an unsigned number of the same order.
uint64_t OrderedKey(int64_t size, uint64_t creation_time, uint64_t last_write_time,
                    SortOrder order) {
  switch (order) {
    case SortOrder::kSize:
      return static_cast<uint64_t>(size) ^ (uint64_t{1} << 63);
    case SortOrder::kCreationTime:
      return creation_time;
    case SortOrder::kLastWriteTime:
      return last_write_time;
    default:
      return 0;
  }
}

bool IsSorted(SortOrder order) {
  return order != SortOrder::kReadOrder && order != SortOrder::kNone;
}

// A name key's first sixteen bytes are in the item (key and next_key, zero-padded); only the
// rest is stored.
constexpr size_t kKeyBytesInItem = 2 * sizeof(uint64_t);

std::string_view NameKeyRest(const Listing& listing, const SortItem& item) {
  if (item.name_length <= kKeyBytesInItem) return {};
  return std::string_view(listing.name_keys)
      .substr(item.name_offset, item.name_length - kKeyBytesInItem);
}

// Puts the group in the given order, its keys set: by key, equal keys in reading order; reversed
// when asked. An unknown order puts every entry in front with the reverse order: the reading
// order mirrored.
void Arrange(const Listing& listing, std::vector<SortItem>& group, SortOrder order, bool reverse) {
  if (IsSorted(order)) {
    std::sort(group.begin(), group.end(), [&listing](const SortItem& a, const SortItem& b) {
      if (a.key != b.key) return a.key < b.key;
      if (a.next_key != b.next_key) return a.next_key < b.next_key;
      // Equal in sixteen bytes: the rests decide, an empty one first (no character's key bytes
      // begin with a zero byte, so keys of sixteen bytes or fewer that are equal padded are equal).
      const int by_rest = NameKeyRest(listing, a).compare(NameKeyRest(listing, b));
      if (by_rest != 0) return by_rest < 0;
      return a.order < b.order;
    });
  }
  if (reverse && order != SortOrder::kReadOrder) std::reverse(group.begin(), group.end());
}

// Links the group through NextSibling and returns its first node; the last one's NextSibling is
// tail.
TreeNode* Link(const std::vector<SortItem>& group, TreeNode* tail) {
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    it->node->NextSibling = tail;
    tail = it->node;
  }
  return tail;
}

}  // namespace

void KeepEntryFacts(const FileStatus& status, EntryFacts& facts) {
  facts = {status.size,  status.allocated_size, status.inode, status.device,
           status.links, status.mode,           status.uid,   status.gid};
}

int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? (b < 0 ? INT64_MIN : INT64_MAX) : sum;
}

ScanNeeds ScanNeeds::For(const ReportSettings& settings) {
  // The tree form writes no info columns: only the order may need facts.
  const bool columns = settings.ResultType != ResultKind::kTree;
  const auto shows = [&](ColumnKind kind) { return columns && settings.Shows(kind); };
  const SortOrder order = settings.SortMode;
  ScanNeeds needs;
  needs.size = shows(ColumnKind::kSize) || order == SortOrder::kSize;
  needs.creation_time = shows(ColumnKind::kCreationTime) || order == SortOrder::kCreationTime;
  needs.last_write_time = shows(ColumnKind::kLastWriteTime) || order == SortOrder::kLastWriteTime;
  needs.attributes = shows(ColumnKind::kAttributes);
  needs.facts = settings.ResultType == ResultKind::kNcdu || settings.LinksOnce;
  needs.excluded = settings.ResultType == ResultKind::kNcdu;
  if (settings.ResultType == ResultKind::kNcdu) needs.size = needs.last_write_time = true;
  return needs;
}

ListingRules::ListingRules(const ReportSettings& settings, const NameFilter& names)
    : settings(settings), names(names), needs(ScanNeeds::For(settings)) {
  dir_facts = (needs.creation_time ? kStatusCreationTime : 0u) |
              (needs.last_write_time ? kStatusLastWriteTime : 0u) |
              (needs.attributes ? kStatusAttributes : 0u);
  // The facts kept beside the node are read for folders too (the folder entry's own).
  if (needs.facts) dir_facts |= kStatusSize | kStatusAllocated | kStatusIdentity;
  // A folder's own size is zero: its Size is the total of its content.
  const unsigned size = settings.DiskUsage ? kStatusAllocated : kStatusSize;
  file_facts = dir_facts | (needs.size ? size : 0u);
}

void Listing::Clear() {
  files.clear();
  dirs.clear();
  name_keys.clear();
  read_error = 0;
  facts_error = 0;
}

size_t FolderReader::ReadNames(int fd) {
  names_.clear();
  candidates_.clear();
  facts_.clear();
  reader_.Start(fd);
  DirEntry entry;
  while (reader_.Next(entry)) {
    if (IsDotOrDotDot(entry.name)) continue;
    if (rules_.settings.SkipHidden &&
        (entry.attributes & (kFileAttributeHidden | kFileAttributeSystem)) != 0)
      continue;
    const bool is_dir = entry.type == kEntryTypeDir;
    // An entry of a known kind that the name filter refuses needs nothing more.
    const bool refused = entry.type != kEntryTypeUnknown && !rules_.Passes(entry.name, is_dir);
    if (refused && !rules_.needs.excluded) continue;
    const size_t index = candidates_.size();
    Candidate& candidate =
        candidates_.push_back({.name = names_.Add(entry.name),
                               .inode = entry.inode,
                               .size = 0,
                               .creation_time = 0,
                               .last_write_time = 0,
                               .name_length = static_cast<uint32_t>(entry.name.size()),
                               .attributes = entry.attributes,
                               .error = 0,
                               .type = entry.type,
                               .keep = true,
                               .excluded = refused,
                               .is_dir = is_dir,
                               .facts_read = entry.status != nullptr});
    if (rules_.needs.facts) facts_.push_back(EntryFacts{});
    if (entry.status != nullptr) {  // the listing told every fact
      KeepStatus(KeepFacts(*entry.status, is_dir ? rules_.dir_facts : rules_.file_facts), index,
                 candidate);
    }
  }
  return candidates_.size();
}

void FolderReader::ReadFacts(int fd, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) ReadFactsOf(fd, i);
}

void FolderReader::KeepStatus(const FileStatus& status, size_t index, Candidate& candidate) {
  candidate.size = rules_.settings.DiskUsage ? status.allocated_size : status.size;
  candidate.creation_time = status.creation_time;
  candidate.last_write_time = status.last_write_time;
  candidate.attributes |= status.attributes;
  if (rules_.needs.facts) KeepEntryFacts(status, facts_[index]);
}

void FolderReader::ReadFactsOf(int fd, size_t index) {
  Candidate& candidate = candidates_[index];
  if (candidate.excluded) return;
  bool status_read = candidate.facts_read;
  FileStatus status;
  if (candidate.type == kEntryTypeUnknown) {
    const int error =
        ReadFileStatus(fd, candidate.name, kStatusType | rules_.file_facts, false, status);
    if (error != 0) {
      if (error != ENOENT) candidate.error = error;
      candidate.keep = false;
      return;
    }
    candidate.is_dir = status.is_dir;
    KeepStatus(status, index, candidate);
    status_read = true;
  }
  const std::string_view name(candidate.name, candidate.name_length);
  // An entry of a known kind passed the name filter as it was read.
  if (candidate.type == kEntryTypeUnknown && !rules_.Passes(name, candidate.is_dir)) {
    candidate.keep = rules_.needs.excluded;
    candidate.excluded = true;
    return;
  }
  if (!candidate.is_dir && rules_.IsExcluded(fd, {name, candidate.inode})) {
    candidate.keep = false;
    return;
  }
  const unsigned facts = candidate.is_dir ? rules_.dir_facts : rules_.file_facts;
  if (status_read || facts == 0) return;
  const int error = ReadFileStatus(fd, candidate.name, facts, false, status);
  if (error == 0) {
    KeepStatus(status, index, candidate);
  } else if (error == ENOENT) {
    candidate.keep = false;  // gone since the folder was read
  } else {
    candidate.error = error;
  }
}

TreeNode* FolderReader::MakeNode(NodeArena& arena, size_t index) const {
  const Candidate& candidate = candidates_[index];
  TreeNode* node =
      arena.NewNode(std::string_view(candidate.name, candidate.name_length), rules_.needs.facts);
  // An entry the masks leave out is named only: a file of no size, never entered nor counted.
  node->Excluded = candidate.excluded;
  if (!candidate.excluded) {
    node->IsDir = candidate.is_dir;
    node->Size = candidate.is_dir ? 0 : candidate.size;
    if (EntryFacts* facts = node->Facts()) *facts = facts_[index];
    node->CreationTime = candidate.creation_time;
    node->LastWriteTime = candidate.last_write_time;
    node->Attributes = static_cast<uint16_t>(candidate.attributes |
                                             (candidate.is_dir ? kFileAttributeDirectory : 0));
  }
  return node;
}

size_t FolderReader::Collect(NodeArena& arena, Listing& listing) {
  const SortOrder order = rules_.settings.SortMode;
  const bool name_keys = order == SortOrder::kName;
  listing.read_error = reader_.error();
  const size_t count = candidates_.size();
  // The groups take their exact sizes at once: a large folder's would otherwise grow by doubling,
  // copied and touched anew each time.
  size_t kept = 0;
  size_t dirs = 0;
  size_t name_bytes = 0;
  for (size_t i = 0; i < count; ++i) {
    const Candidate& candidate = candidates_[i];
    if (!candidate.keep) continue;
    ++kept;
    dirs += candidate.is_dir && !candidate.excluded ? 1 : 0;
    name_bytes +=
        candidate.name_length > kKeyBytesInItem ? candidate.name_length - kKeyBytesInItem : 0;
  }
  listing.files.reserve(listing.files.size() + kept - dirs);
  listing.dirs.reserve(listing.dirs.size() + dirs);
  if (name_keys) listing.name_keys.reserve(listing.name_keys.size() + name_bytes);
  file_candidates_.clear();

  for (size_t i = 0; i < count; ++i) {
    const Candidate& candidate = candidates_[i];
    if (candidate.error != 0 && listing.facts_error == 0) listing.facts_error = candidate.error;
    if (!candidate.keep) continue;
    const bool is_dir = candidate.is_dir && !candidate.excluded;
    std::vector<SortItem>& group = is_dir ? listing.dirs : listing.files;
    SortItem item{nullptr, 0, 0, 0, 0, static_cast<uint32_t>(group.size())};
    if (name_keys) {
      NameSortKey(std::string_view(candidate.name, candidate.name_length), name_key_);
      item.key = KeyPrefix(name_key_);
      if (name_key_.size() > sizeof(item.key))
        item.next_key = KeyPrefix(std::string_view(name_key_).substr(sizeof(item.key)));
      item.name_offset = listing.name_keys.size();
      item.name_length = static_cast<uint32_t>(name_key_.size());
      if (name_key_.size() > kKeyBytesInItem)
        listing.name_keys.append(std::string_view(name_key_).substr(kKeyBytesInItem));
    }
    if (is_dir) {
      item.node = MakeNode(arena, i);
    } else {
      file_candidates_.push_back(static_cast<uint32_t>(i));
      if (!name_keys) {
        const bool facts = !candidate.excluded;  // an excluded entry keeps no size nor times
        item.key = OrderedKey(facts ? candidate.size : 0, facts ? candidate.creation_time : 0,
                              facts ? candidate.last_write_time : 0, order);
      }
    }
    group.push_back(item);
  }

  // The files are placed now (their keys are final), and their nodes made in that order, one
  // after another in memory with their names, so that the report's walks along the list read
  // memory in order (in a large folder sorted by name, a list followed through the places of its
  // reading would miss the cache at almost every entry). Folders are placed once their content
  // is: their sizes are its totals.
  Arrange(listing, listing.files, order, rules_.settings.ReverseSort);
  for (SortItem& file : listing.files) file.node = MakeNode(arena, file_candidates_[file.order]);
  return kept;
}

void CheckSearchable(const ListingRules& rules, int fd, Listing& listing) {
  if (listing.facts_error != 0 || rules.dir_facts != 0 || listing.dirs.empty()) return;
  FileStatus status;
  const std::string first_dir(listing.dirs.front().node->Name());
  if (ReadFileStatus(fd, first_dir.c_str(), kStatusType, false, status) == EACCES) {
    listing.facts_error = EACCES;
  }
}

FilesTotal TotalOfFiles(const Listing& listing) {
  FilesTotal total;
  for (const SortItem& file : listing.files) {
    total.size = SaturatingSum(total.size, file.node->Size);
    total.any_listed = total.any_listed || !file.node->Excluded;
  }
  return total;
}

void PlaceListing(const ReportSettings& settings, Listing& listing, TreeNode& folder) {
  const FilesTotal files = TotalOfFiles(listing);
  folder.Size = SaturatingSum(folder.Size, files.size);
  folder.HasFiles = files.any_listed;
  if (settings.SkipEmptyDirs) {
    std::erase_if(listing.dirs, [](const SortItem& dir) { return !dir.node->HasFiles; });
  }
  for (const SortItem& dir : listing.dirs) {
    folder.Size = SaturatingSum(folder.Size, dir.node->Size);
    folder.HasFiles = folder.HasFiles || dir.node->HasFiles;
  }
  LinkListing(settings, listing, folder);
}

void LinkListing(const ReportSettings& settings, Listing& listing, TreeNode& folder) {
  const SortOrder order = settings.SortMode;
  if (order != SortOrder::kName) {
    for (SortItem& dir : listing.dirs)
      dir.key = OrderedKey(dir.node->Size, dir.node->CreationTime, dir.node->LastWriteTime, order);
  }
  Arrange(listing, listing.dirs, order, settings.ReverseSort);
  folder.FirstChild = Link(listing.files, Link(listing.dirs, nullptr));
}

}  // namespace kesh
