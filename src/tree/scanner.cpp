/*
 * Makes the root node, opens the start folder and lists the tree below it, either by recursion on
 * the calling thread or by handing the open folder to the pool. The recursion goes from
 * ScanSubfolder to OpenFolder and ListFolder, and from there to ScanSubfolder one level down.
 * These steps share path_, held_, path_ends_ and listings_, the last three indexed by level, so
 * ScanSubfolder must leave path_ as it found it. CreateRootNode comes before Scan or Stream, which
 * fill the node it returns.
 */
#include "tree/scanner.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_status.h"
#include "platform/folder_open.h"
#include "platform/paths.h"
#include "platform/unique_fd.h"
#include "tree/folder_path_open.h"
#include "tree/links_once.h"
#include "tree/parallel_scan.h"

namespace kesh {

namespace {

// Folders up to this many levels below the start folder are listed; deeper ones stay empty.
constexpr int kDeepestLevel = 255;

}  // namespace

Scanner::Scanner(const ReportSettings& settings, const NameFilter& names,
                 const std::atomic<bool>& stop, ScanObserver* observer, int threads)
    : settings_(settings),
      rules_(settings, names),
      stop_(stop),
      observer_(observer),
      threads_(std::max(threads, 1)),
      reader_(rules_),
      listings_(kDeepestLevel + 1),
      held_(kDeepestLevel + 1),
      path_ends_(kDeepestLevel + 1) {
  // One observer that ignores what it is told serves the scanners given none, so the code below
  // calls observer_ with no null test.
  static ScanObserver quiet;
  if (observer_ == nullptr) observer_ = &quiet;
}

Scanner::~Scanner() = default;

void Scanner::ExcludeFile(const FileIdentity& identity) { rules_.exclude = identity; }

TreeNode* Scanner::CreateRootNode(Tree& tree) {
  TreeNode* root = tree.NewNode(settings_.StartDir, rules_.needs.facts);
  root->IsDir = true;
  FileStatus status;
  const unsigned facts = kStatusType | kStatusCreationTime | kStatusLastWriteTime |
                         kStatusAttributes | (rules_.needs.facts ? rules_.dir_facts : 0u);
  const std::string& path = settings_.ScanDir;
  // A failure here is not reported: the node keeps its zeros, and OpenStartFolder opens the folder
  // itself and records the errno value.
  if (ReadFileStatus(kCurrentFolderFd, path.c_str(), facts, /*follow_links=*/true, status) == 0 &&
      status.is_dir && !IsHiddenFolder(path)) {
    if (EntryFacts* kept = root->Facts()) KeepEntryFacts(status, *kept);
    root->CreationTime = status.creation_time;
    root->LastWriteTime = status.last_write_time;
    // The start folder is never hidden: a hidden one shows no facts at all.
    root->Attributes = static_cast<uint16_t>((status.attributes & ~kFileAttributeHidden) |
                                             kFileAttributeDirectory);
  }
  tree.set_root(root);
  return root;
}

void Scanner::Scan(Tree& tree, TreeNode* root) {
  if (!OpenStartFolder(root)) return;
  const int threads = ScanThreadsWithinOpenFiles(threads_);
  if (threads > 1) {
    ScanOnPool(tree, root, threads, nullptr);
  } else {
    ListFolder(tree, root, 0);
  }
  // After a scan on one thread ListFolder has already closed level 0; after a pool scan this is
  // the close.
  held_[0].Reset(-1);
  if (settings_.LinksOnce) CountLinksOnce(*root);
}

void Scanner::Stream(Tree& tree, TreeNode* root, FolderStream& stream) {
  // Its destructor ends the stream on every way out, the early return and an exception included.
  struct Ender {
    FolderStream& stream;
    ~Ender() { stream.End(); }
  } ender{stream};
  StreamFolder& start = stream.root();
  start.node = root;
  if (!OpenStartFolder(root)) {
    if (stop_.load(std::memory_order_relaxed)) stream.Cut();
    stream.Done(start);
    return;
  }
  ScanOnPool(tree, root, ScanThreadsWithinOpenFiles(threads_), &stream);
  held_[0].Reset(-1);
}

TreeNode* Scanner::ScanFromRoot(Tree& tree, FolderStream* stream) {
  TreeNode* root = CreateRootNode(tree);
  if (stream != nullptr) {
    Stream(tree, root, *stream);
  } else {
    Scan(tree, root);
  }
  return root;
}

bool Scanner::OpenStartFolder(TreeNode* root) {
  path_ = settings_.ScanDir;
  if (path_.empty() || path_.back() != kPathDelimiter) path_.push_back(kPathDelimiter);
  if (!MayList(0)) return false;
  // The start folder is the one the user named: a symbolic link to it is followed.
  held_[0].Reset(kesh::OpenFolder(settings_.ScanDir));
  if (!held_[0]) {
    const int error = errno;
    root->SetReadError(error);
    observer_->OnUnreadable(path_, error);
    return false;
  }
  return true;
}

void Scanner::ScanOnPool(Tree& tree, TreeNode* root, int threads, FolderStream* stream) {
  const ParallelScanCounts counts = ScanInParallel(
      rules_, stop_, *observer_, threads, kDeepestLevel, held_[0].get(), path_, tree, root, stream);
  entries_ = counts.entries;
  folders_ = counts.folders;
}

bool Scanner::MayList(int level) const {
  return level <= kDeepestLevel && !stop_.load(std::memory_order_relaxed);
}

void Scanner::ScanSubfolder(Tree& tree, TreeNode* node, int level) {
  if (!MayList(level)) return;
  const size_t parent_length = path_.size();
  path_.append(node->Name());
  // Opened before the "/" is added, because OpenBelow takes the rest of path_ as the relative
  // path. With path_ "/data/a/b" and "/data/" held at level 0, path_ends_[0] is 6 and the relative
  // path is "a/b".
  const int error = OpenFolder(level);
  path_.push_back(kPathDelimiter);
  if (error == 0) {
    ListFolder(tree, node, level);
  } else {
    node->SetReadError(error);
    observer_->OnUnreadable(path_, error);
  }
  path_.resize(parent_length);
}

int Scanner::OpenFolder(int level) {
  // Each further round has closed one more descriptor, so the loop ends. At level 3 with 0, 1 and
  // 2 held, the first shortage closes 1 and retries from 2, the next closes 2 and retries from 0,
  // and a third finds nothing to close and returns the error.
  for (;;) {
    int ancestor = level - 1;
    while (!held_[ancestor]) --ancestor;  // the start folder is held throughout
    const int error = OpenBelow(ancestor, level);
    if (!IsOutOfDescriptors(error) || !ReleaseShallowest(level)) return error;
  }
}

int Scanner::OpenBelow(int ancestor, int level) {
  UniqueFd fd(
      OpenFolderBelow(held_[ancestor].get(), std::string_view(path_).substr(path_ends_[ancestor])));
  const int error = fd ? 0 : errno;
  held_[level] = std::move(fd);
  return error;
}

bool Scanner::ReleaseShallowest(int level) {
  // Level 0 is passed over: the search for an ancestor in OpenFolder relies on finding it held.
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
  // One listing per level, since the loop below still walks this one while deeper folders fill
  // theirs.
  Listing& listing = listings_[level];
  listing.Clear();
  const int fd = held_[level].get();
  reader_.ReadFacts(fd, 0, reader_.ReadNames(fd));
  entries_ += reader_.Collect(tree.arena(0), listing);
  CheckSearchable(rules_, fd, listing);
  if (listing.error() != 0) {
    node->SetReadError(listing.error());
    observer_->OnUnreadable(path_, listing.error());
  }
  // Without search permission the subfolders would fail to open too, so they are skipped and only
  // this folder is told.
  if (listing.facts_error != EACCES) {
    for (const SortItem& dir : listing.dirs) ScanSubfolder(tree, dir.node, level + 1);
  }
  held_[level].Reset(-1);
  PlaceListing(settings_, listing, *node);
}

}  // namespace kesh
