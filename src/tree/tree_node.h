// The in-memory tree of one build.
//
// One compact node per entry, allocated from one of the tree's arenas (one per scanning thread);
// the name's bytes live in the arena's text store, outside the node. The facts that only some
// reports need (EntryFacts: both sizes, which file it is, whose) are kept only when the scan is
// asked for them, in the text store just in front of the name, so a node of any other report
// stays as small. Every child list holds all
// files first, then all folders, each group in the order the options chose. The tree belongs to its
// build: the scanner fills it, the report walk reads it, and it is released as a whole when the
// build ends. A streamed report's folders own their entries instead, each in an arena of its own
// (folder_stream.h), released as soon as they are written.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_status.h"

namespace kesh {

// File attribute bits as the report shows them: the system's own (file_status.h).
inline constexpr uint16_t kAttrReadOnly = kFileAttributeReadOnly;
inline constexpr uint16_t kAttrHidden = kFileAttributeHidden;
inline constexpr uint16_t kAttrSystem = kFileAttributeSystem;
inline constexpr uint16_t kAttrDirectory = kFileAttributeDirectory;
inline constexpr uint16_t kAttrArchive = kFileAttributeArchive;
inline constexpr uint16_t kAttrCompressed = kFileAttributeCompressed;

// What the ncdu export and the counting of hard links need of an entry besides the node. A
// folder's sizes are its own (of the folder entry itself), not totals.
struct EntryFacts {
  int64_t apparent_size = 0;
  int64_t allocated_size = 0;
  uint64_t inode = 0;
  uint64_t device = 0;
  uint32_t links = 0;
  uint32_t mode = 0;
  uint32_t uid = 0;
  uint32_t gid = 0;
};

struct TreeNode {
  int64_t Size = 0;            // a file's size; for a folder the total of its listed content
  uint64_t CreationTime = 0;   // 100-ns units since 1601-01-01 UTC
  uint64_t LastWriteTime = 0;  // same units
  TreeNode* FirstChild = nullptr;
  TreeNode* NextSibling = nullptr;

  // Raw bytes as enumerated; the whole StartDir for the root. The bytes are not the node's own.
  std::string_view Name() const { return {name_, name_size_}; }
  // A node given another name keeps no facts: they stand in front of the node's own name.
  void SetName(std::string_view name) {
    name_ = name.data();
    name_size_ = static_cast<uint32_t>(name.size());
    HasFacts = false;
  }
  // The entry's facts, or none when the scan kept none.
  const EntryFacts* Facts() const {
    return HasFacts ? std::launder(reinterpret_cast<const EntryFacts*>(name_ - sizeof(EntryFacts)))
                    : nullptr;
  }
  EntryFacts* Facts() { return const_cast<EntryFacts*>(std::as_const(*this).Facts()); }

 private:
  const char* name_ = "";

 public:
  uint16_t Attributes = 0;
  bool IsDir : 1 = false;
  bool HasFiles : 1 = false;  // a listed file lies somewhere below this folder
  bool HasFacts : 1 = false;  // EntryFacts stand in front of the name (NewNode with facts)
  // Left out by a mask, kept (as a file of no size) only for the ncdu export to name.
  bool Excluded : 1 = false;
  // The folder could not be read, or not whole: the errno value of the failure, else 0.
  uint8_t ReadError = 0;
  void SetReadError(int error) { ReadError = static_cast<uint8_t>(error > 255 ? 255 : error); }

 private:
  // The name's length beside the small fields keeps a node at 56 bytes.
  uint32_t name_size_ = 0;
};

// Nodes and their names, allocated in large blocks that are never zero-filled and never move.
// One arena serves one thread at a time.
class NodeArena {
 public:
  NodeArena() = default;
  NodeArena(const NodeArena&) = delete;
  NodeArena& operator=(const NodeArena&) = delete;

  // A new node whose Name is a copy of name; with_facts gives it zeroed EntryFacts.
  TreeNode* NewNode(std::string_view name, bool with_facts = false);
  // Room for nodes more nodes and text bytes of names and facts: in one block for both in a new
  // arena (a folder whose entries are counted takes one), else in one block each where the last
  // blocks are short of it.
  void Reserve(size_t nodes, size_t text);
  size_t node_count() const { return node_count_; }

 private:
  // Stores the name, with room for facts_room bytes of facts in front of it, aligned for them.
  std::string_view StoreName(std::string_view name, size_t facts_room);

  std::unique_ptr<char[]> first_block_;  // nodes, then text, when reserved at once
  std::vector<std::unique_ptr<TreeNode[]>> node_blocks_;
  TreeNode* node_next_ = nullptr;
  size_t nodes_left_ = 0;
  std::vector<std::unique_ptr<char[]>> text_blocks_;
  size_t text_left_ = 0;
  char* text_next_ = nullptr;
  size_t node_count_ = 0;
};

// Owns the nodes and names of one tree: one arena per thread that makes nodes (arena 0 for the
// root and for a scan on one thread).
class Tree {
 public:
  explicit Tree(size_t arenas = 1);
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // A new node of arena 0.
  TreeNode* NewNode(std::string_view name, bool with_facts = false) {
    return arena(0).NewNode(name, with_facts);
  }
  NodeArena& arena(size_t index) { return *arenas_[index]; }
  size_t arena_count() const { return arenas_.size(); }
  TreeNode* root() const { return root_; }
  void set_root(TreeNode* root) { root_ = root; }
  size_t node_count() const;

 private:
  std::vector<std::unique_ptr<NodeArena>> arenas_;
  TreeNode* root_ = nullptr;
};

}  // namespace kesh
