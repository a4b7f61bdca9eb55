/*
 * Hands out tree nodes and the bytes of their names from large blocks, advancing one pointer for
 * nodes and one for text. NewNode takes a slot and has StoreName copy the name, with facts in
 * front when asked; Reserve makes room ahead for a known number of entries. Blocks are kept until
 * the arena goes, so node pointers and names stay valid while it grows.
 */
#include "tree/tree_node.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace kesh {

namespace {
// Small enough that the part of a block left unused in each thread's arena costs little.
constexpr size_t kTextBlock = 256 << 10;
constexpr size_t kNodeBlock = 2048;
static_assert(sizeof(TreeNode) <= 56,
              "a node of a million-entry tree costs its size a million times");
}  // namespace

TreeNode* NodeArena::NewNode(std::string_view name, bool with_facts) {
  if (nodes_left_ == 0) {
    node_blocks_.push_back(std::make_unique<TreeNode[]>(kNodeBlock));
    node_next_ = node_blocks_.back().get();
    nodes_left_ = kNodeBlock;
  }
  TreeNode& node = *node_next_++;
  --nodes_left_;
  node.SetName(StoreName(name, with_facts ? sizeof(EntryFacts) : 0));
  // Set after SetName, which clears the flag.
  node.HasFacts = with_facts;
  ++node_count_;
  return &node;
}

void NodeArena::Reserve(size_t nodes, size_t text) {
  if (node_count_ == 0 && !first_block_ && node_blocks_.empty() && text_blocks_.empty()) {
    // A new block is aligned for nodes; the text follows them.
    first_block_ = std::make_unique_for_overwrite<char[]>(nodes * sizeof(TreeNode) + text);
    // The call returns the end of the nodes it constructs, so stepping back by nodes gives the
    // first.
    node_next_ = std::uninitialized_value_construct_n(
                     reinterpret_cast<TreeNode*>(first_block_.get()), nodes) -
                 nodes;
    nodes_left_ = nodes;
    text_next_ = first_block_.get() + nodes * sizeof(TreeNode);
    text_left_ = text;
    return;
  }
  if (nodes > nodes_left_) {
    node_blocks_.push_back(std::make_unique<TreeNode[]>(nodes));
    node_next_ = node_blocks_.back().get();
    nodes_left_ = nodes;
  }
  if (text > text_left_) {
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(text));
    text_next_ = text_blocks_.back().get();
    text_left_ = text;
  }
}

std::string_view NodeArena::StoreName(std::string_view name, size_t facts_room) {
  constexpr size_t kAlign = alignof(EntryFacts);
  // With an alignment of 8, an address that leaves 5 over needs 3 bytes of padding; the outer
  // remainder turns 8 into 0 for one already aligned.
  size_t pad =
      facts_room == 0 ? 0 : (kAlign - reinterpret_cast<uintptr_t>(text_next_) % kAlign) % kAlign;
  if (pad + facts_room + name.size() > text_left_) {
    // A new block is aligned for anything.
    const size_t size = std::max(kTextBlock, facts_room + name.size());
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    text_next_ = text_blocks_.back().get();
    text_left_ = size;
    pad = 0;
  }
  if (facts_room != 0) {
    text_next_ += pad;
    new (text_next_) EntryFacts{};
    text_next_ += facts_room;
    text_left_ -= pad + facts_room;
  }
  // An empty name may come while text_next_ is still null, which memcpy must not be given.
  if (!name.empty()) std::memcpy(text_next_, name.data(), name.size());
  std::string_view stored(text_next_, name.size());
  text_next_ += name.size();
  text_left_ -= name.size();
  return stored;
}

Tree::Tree(size_t arenas) {
  // At least one arena is made, as the tree's own NewNode uses arena 0.
  for (size_t i = 0; i < std::max<size_t>(arenas, 1); ++i)
    arenas_.push_back(std::make_unique<NodeArena>());
}

size_t Tree::node_count() const {
  size_t count = 0;
  for (const auto& arena : arenas_) count += arena->node_count();
  return count;
}

}  // namespace kesh
