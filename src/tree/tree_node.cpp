#include "tree/tree_node.h"

#include <algorithm>
#include <cstring>

namespace kesh {

namespace {
// Small enough that the part of a block left unused in each thread's arena costs little.
constexpr size_t kTextBlock = 256 << 10;
constexpr size_t kNodeBlock = 2048;
static_assert(sizeof(TreeNode) <= 56,
              "a node of a million-entry tree costs its size a million times");
}  // namespace

TreeNode* NodeArena::NewNode(std::string_view name) {
  if (nodes_left_ == 0) {
    node_blocks_.push_back(std::make_unique<TreeNode[]>(kNodeBlock));
    nodes_left_ = kNodeBlock;
  }
  TreeNode& node = node_blocks_.back()[kNodeBlock - nodes_left_--];
  node.SetName(StoreName(name));
  ++node_count_;
  return &node;
}

std::string_view NodeArena::StoreName(std::string_view name) {
  if (name.size() > text_left_) {
    const size_t size = std::max(kTextBlock, name.size());
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    text_next_ = text_blocks_.back().get();
    text_left_ = size;
  }
  if (!name.empty()) std::memcpy(text_next_, name.data(), name.size());
  std::string_view stored(text_next_, name.size());
  text_next_ += name.size();
  text_left_ -= name.size();
  return stored;
}

Tree::Tree(size_t arenas) {
  for (size_t i = 0; i < std::max<size_t>(arenas, 1); ++i)
    arenas_.push_back(std::make_unique<NodeArena>());
}

size_t Tree::node_count() const {
  size_t count = 0;
  for (const auto& arena : arenas_) count += arena->node_count();
  return count;
}

}  // namespace kesh
