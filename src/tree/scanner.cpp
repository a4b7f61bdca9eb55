#include "tree/scanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/file_status.h"
#include "platform/unicode_case.h"
#include "platform/unique_fd.h"

namespace kesh {

namespace {

// Folders up to this many levels below the start folder are listed; deeper ones stay empty.
constexpr int kDeepestLevel = 255;

constexpr int kSubfolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The start folder is the one the user named: a symbolic link to it is followed.
constexpr int kStartFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

bool IsHidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

// The first eight bytes of a name key, zero-padded, as a number of the same order; keys with
// equal prefixes are told apart by their full bytes.
uint64_t KeyPrefix(std::string_view key) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < sizeof(prefix); ++i) {
    prefix <<= 8;
    if (i < key.size()) prefix |= static_cast<unsigned char>(key[i]);
  }
  return prefix;
}

// A file time or a size as an unsigned number of the same order.
uint64_t OrderedKey(const TreeNode& node, SortOrder order) {
  switch (order) {
    case SortOrder::kSize:
      return static_cast<uint64_t>(node.Size) ^ (uint64_t{1} << 63);
    case SortOrder::kCreationTime:
      return node.CreationTime;
    case SortOrder::kLastWriteTime:
      return node.LastWriteTime;
    default:
      return 0;
  }
}

bool IsSorted(SortOrder order) {
  return order != SortOrder::kReadOrder && order != SortOrder::kNone;
}

// The last component of the real path of a folder begins with ".".
bool IsHiddenFolder(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return false;
  const std::string_view resolved(real.get());
  return IsHidden(resolved.substr(resolved.rfind('/') + 1));
}

// Folder totals stop at the largest size rather than overflow.
int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? (b < 0 ? INT64_MIN : INT64_MAX) : sum;
}

bool IsOutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

uint32_t AttributesOf(std::string_view name, bool is_dir, const FileStatus& status) {
  uint32_t attributes = 0;
  if (is_dir) attributes |= kAttrDirectory;
  if (IsHidden(name)) attributes |= kAttrHidden;
  if (status.read_only) attributes |= kAttrReadOnly;
  if (status.compressed) attributes |= kAttrCompressed;
  return attributes;
}

}  // namespace

// One entry of a group being placed: its node, and its key in the chosen order. Entries with
// equal keys keep the order in which they were read.
struct SortItem {
  TreeNode* node;
  uint64_t key;        // the ordered number, or the name key's first bytes
  size_t name_offset;  // the full name key in Listing::name_keys
  uint32_t name_length;
  uint32_t order;  // position in the order the folder was read
};

struct Scanner::Listing {
  std::vector<SortItem> files;
  std::vector<SortItem> dirs;
  std::string name_keys;  // the name keys of all entries, one after another
  int facts_error = 0;    // the first failure to read an entry's facts (errno), or 0

  void Clear() {
    files.clear();
    dirs.clear();
    name_keys.clear();
    facts_error = 0;
  }
  std::string_view NameKey(const SortItem& item) const {
    return std::string_view(name_keys).substr(item.name_offset, item.name_length);
  }
  // Puts the group in the given order, links it through NextSibling and returns its first
  // node; the last one's NextSibling is tail.
  TreeNode* Place(std::vector<SortItem>& group, SortOrder order, bool reverse, TreeNode* tail);
};

TreeNode* Scanner::Listing::Place(std::vector<SortItem>& group, SortOrder order, bool reverse,
                                  TreeNode* tail) {
  if (IsSorted(order)) {
    for (SortItem& item : group) {
      if (order != SortOrder::kName) item.key = OrderedKey(*item.node, order);
    }
    std::sort(group.begin(), group.end(), [this](const SortItem& a, const SortItem& b) {
      if (a.key != b.key) return a.key < b.key;
      if (const int by_name = NameKey(a).compare(NameKey(b)); by_name != 0) return by_name < 0;
      return a.order < b.order;
    });
  }
  // An unknown order puts every entry in front with the reverse order: the reading order mirrored.
  if (reverse && order != SortOrder::kReadOrder) std::reverse(group.begin(), group.end());
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    it->node->NextSibling = tail;
    tail = it->node;
  }
  return tail;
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
  return needs;
}

Scanner::Scanner(const ReportSettings& settings, const std::vector<WildcardMask>& masks,
                 const std::atomic<bool>& stop, ScanObserver* observer)
    : settings_(settings),
      masks_(masks),
      stop_(stop),
      observer_(observer),
      needs_(ScanNeeds::For(settings)),
      all_names_pass_(settings.FileMask == "*.*"),
      listings_(kDeepestLevel + 1),
      held_(kDeepestLevel + 1),
      path_ends_(kDeepestLevel + 1) {
  static ScanObserver quiet;
  if (observer_ == nullptr) observer_ = &quiet;
  dir_facts_ = (needs_.creation_time ? kStatusCreationTime : 0u) |
               (needs_.last_write_time ? kStatusLastWriteTime : 0u) |
               (needs_.attributes ? kStatusAttributes : 0u);
  // A folder's own size is zero: its Size is the total of its content.
  file_facts_ = dir_facts_ | (needs_.size ? kStatusSize : 0u);
}

Scanner::~Scanner() = default;

void Scanner::ExcludeFile(dev_t device, ino_t inode) {
  exclude_ = true;
  exclude_device_ = device;
  exclude_inode_ = inode;
}

TreeNode* Scanner::CreateRootNode(Tree& tree) {
  TreeNode* root = tree.NewNode(settings_.StartDir);
  root->IsDir = true;
  FileStatus status;
  const unsigned facts =
      kStatusType | kStatusCreationTime | kStatusLastWriteTime | kStatusAttributes;
  const std::string& path = settings_.ScanDir;
  if (ReadFileStatus(AT_FDCWD, path.c_str(), facts, /*follow_links=*/true, status) == 0 &&
      status.is_dir && !IsHiddenFolder(path)) {
    root->CreationTime = status.creation_time;
    root->LastWriteTime = status.last_write_time;
    root->Attributes = AttributesOf({}, /*is_dir=*/true, status);
  }
  tree.set_root(root);
  return root;
}

void Scanner::Scan(Tree& tree, TreeNode* root) {
  path_ = settings_.ScanDir;
  if (path_.empty() || path_.back() != '/') path_.push_back('/');
  if (!MayList(0)) return;
  held_[0].Reset(::open(settings_.ScanDir.c_str(), kStartFolderOpenFlags));
  if (!held_[0]) {
    observer_->OnUnreadable(path_, errno);
    return;
  }
  ListFolder(tree, root, 0);
}

bool Scanner::MayList(int level) const {
  return level <= kDeepestLevel && !stop_.load(std::memory_order_relaxed);
}

void Scanner::ScanSubfolder(Tree& tree, TreeNode* node, int level) {
  if (!MayList(level)) return;
  const size_t parent_length = path_.size();
  path_.append(node->Name);
  const int error = OpenFolder(level);
  path_.push_back('/');
  if (error == 0) {
    ListFolder(tree, node, level);
  } else {
    observer_->OnUnreadable(path_, error);
  }
  path_.resize(parent_length);
}

int Scanner::OpenFolder(int level) {
  for (;;) {
    int ancestor = level - 1;
    while (!held_[ancestor]) --ancestor;  // the start folder is held throughout
    const int error = OpenBelow(ancestor, level);
    if (!IsOutOfDescriptors(error) || !ReleaseShallowest(level)) return error;
  }
}

int Scanner::OpenBelow(int ancestor, int level) {
  // One component at a time, none of them followed if it is a link.
  UniqueFd fd;
  int from = held_[ancestor].get();
  size_t begin = path_ends_[ancestor];
  for (;;) {
    const size_t slash = std::min(path_.find('/', begin), path_.size());
    path_[slash] = '\0';  // ends the component in place (the string's own end for the last)
    fd.Reset(::openat(from, path_.c_str() + begin, kSubfolderOpenFlags));
    const int error = errno;
    if (slash < path_.size()) path_[slash] = '/';
    if (!fd) {
      held_[level].Reset(-1);
      return error;
    }
    if (slash == path_.size()) break;
    held_[level] = std::move(fd);  // the folder opened last, until the next one is open
    from = held_[level].get();
    begin = slash + 1;
  }
  held_[level] = std::move(fd);
  return 0;
}

bool Scanner::ReleaseShallowest(int level) {
  for (int shallow = 1; shallow < level; ++shallow) {
    if (held_[shallow]) {
      held_[shallow].Reset(-1);
      return true;
    }
  }
  return false;
}

void Scanner::ListFolder(Tree& tree, TreeNode* node, int level) {
  ++folders_;
  path_ends_[level] = path_.size();
  observer_->OnFolder(path_, entries_, folders_);
  Listing& listing = listings_[level];
  listing.Clear();
  const int fd = held_[level].get();
  ReadEntries(tree, fd, listing);
  // Names can be read from a folder without search permission, but nothing else: then no entry's
  // facts (where the report needs none, the first subfolder's) and no subfolder can be reached.
  if (listing.facts_error == 0 && dir_facts_ == 0 && !listing.dirs.empty()) {
    FileStatus status;
    const std::string first_dir(listing.dirs.front().node->Name);
    if (ReadFileStatus(fd, first_dir.c_str(), kStatusType, false, status) == EACCES) {
      listing.facts_error = EACCES;
    }
  }
  const int error = reader_.error() != 0 ? reader_.error() : listing.facts_error;
  if (error != 0) observer_->OnUnreadable(path_, error);

  for (const SortItem& file : listing.files)
    node->Size = SaturatingSum(node->Size, file.node->Size);
  node->HasFiles = !listing.files.empty();
  if (listing.facts_error != EACCES) {
    for (const SortItem& dir : listing.dirs) ScanSubfolder(tree, dir.node, level + 1);
  }
  held_[level].Reset(-1);
  if (settings_.SkipEmptyDirs) {
    std::erase_if(listing.dirs, [](const SortItem& dir) { return !dir.node->HasFiles; });
  }
  for (const SortItem& dir : listing.dirs) {
    node->Size = SaturatingSum(node->Size, dir.node->Size);
    node->HasFiles = node->HasFiles || dir.node->HasFiles;
  }

  const SortOrder order = settings_.SortMode;
  const bool reverse = settings_.ReverseSort;
  TreeNode* first_dir = listing.Place(listing.dirs, order, reverse, nullptr);
  node->FirstChild = listing.Place(listing.files, order, reverse, first_dir);
}

void Scanner::ReadEntries(Tree& tree, int fd, Listing& listing) {
  const bool name_keys = settings_.SortMode == SortOrder::kName;
  reader_.Start(fd);
  DirEntry entry;
  while (reader_.Next(entry)) {
    if (IsDotOrDotDot(entry.name)) continue;
    if (settings_.SkipHidden && IsHidden(entry.name)) continue;
    FileStatus status;
    bool is_dir = entry.type == DT_DIR;
    bool status_read = false;
    if (entry.type == DT_UNKNOWN) {
      const int error =
          ReadFileStatus(fd, entry.name.data(), kStatusType | file_facts_, false, status);
      if (error != 0) {
        if (error != ENOENT && listing.facts_error == 0) listing.facts_error = error;
        continue;
      }
      is_dir = status.is_dir;
      status_read = true;
    }
    if (!is_dir && (!NameMatches(entry.name) || IsExcluded(fd, entry))) continue;
    const unsigned facts = is_dir ? dir_facts_ : file_facts_;
    if (!status_read && facts != 0) {
      const int error = ReadFileStatus(fd, entry.name.data(), facts, false, status);
      if (error == ENOENT) continue;  // gone since the folder was read
      if (error != 0 && listing.facts_error == 0) listing.facts_error = error;
    }

    TreeNode* node = tree.NewNode(entry.name);
    node->IsDir = is_dir;
    node->Size = is_dir ? 0 : status.size;
    node->CreationTime = status.creation_time;
    node->LastWriteTime = status.last_write_time;
    node->Attributes = AttributesOf(entry.name, is_dir, status);
    ++entries_;

    std::vector<SortItem>& group = is_dir ? listing.dirs : listing.files;
    SortItem item{node, 0, 0, 0, static_cast<uint32_t>(group.size())};
    if (name_keys) {
      NameSortKey(entry.name, name_key_);
      item.key = KeyPrefix(name_key_);
      item.name_offset = listing.name_keys.size();
      item.name_length = static_cast<uint32_t>(name_key_.size());
      listing.name_keys.append(name_key_);
    }
    group.push_back(item);
  }
}

bool Scanner::NameMatches(std::string_view name) const {
  if (all_names_pass_) return true;
  return std::any_of(masks_.begin(), masks_.end(),
                     [name](const WildcardMask& mask) { return mask.Matches(name); });
}

bool Scanner::IsExcluded(int dir_fd, const DirEntry& entry) const {
  if (!exclude_ || entry.inode != exclude_inode_) return false;
  struct stat st;
  return ::fstatat(dir_fd, entry.name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         st.st_dev == exclude_device_ && st.st_ino == exclude_inode_;
}

}  // namespace kesh
