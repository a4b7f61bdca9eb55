// The in-memory tree of one build.
//
// One compact node per entry, allocated from one of the tree's arenas (one per scanning thread);
// the name's bytes live in the arena's text store, outside the node. Every child list holds all
// files first, then all folders, each group in the order the options chose. The tree belongs to its
// build: the scanner fills it, the report walk reads it, and it is released as a whole when the
// build ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

struct TreeNode {
  int64_t Size = 0;            // a file's size; for a folder the total of its listed content
  uint64_t CreationTime = 0;   // 100-ns units since 1601-01-01 UTC
  uint64_t LastWriteTime = 0;  // same units
  TreeNode* FirstChild = nullptr;
  TreeNode* NextSibling = nullptr;

  // Raw bytes as enumerated; the whole StartDir for the root. The bytes are not the node's own.
  std::string_view Name() const { return {name_, name_size_}; }
  void SetName(std::string_view name) {
    name_ = name.data();
    name_size_ = static_cast<uint32_t>(name.size());
  }

 private:
  const char* name_ = "";

 public:
  uint16_t Attributes = 0;
  bool IsDir = false;
  bool HasFiles = false;  // a listed file lies somewhere below this folder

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

  // A new node whose Name is a copy of name.
  TreeNode* NewNode(std::string_view name);
  size_t node_count() const { return node_count_; }

 private:
  std::string_view StoreName(std::string_view name);

  std::vector<std::unique_ptr<TreeNode[]>> node_blocks_;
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
  TreeNode* NewNode(std::string_view name) { return arena(0).NewNode(name); }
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
