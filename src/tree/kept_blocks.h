// Storage in fixed blocks that a reader keeps from one folder to the next: what is stored never
// moves (no copy as it grows, unlike a vector that doubles) and the pages of the blocks are
// touched once for the largest folder read, not again for every folder. Clearing keeps the blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kesh {

// Items of a trivially copyable type, by index; a new block's items are default-initialised.
template <typename T, size_t kItemsPerBlock = 1024>
class KeptBlocks {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  size_t size() const { return size_; }
  void clear() { size_ = 0; }

  T& operator[](size_t index) { return blocks_[index / kItemsPerBlock][index % kItemsPerBlock]; }
  const T& operator[](size_t index) const {
    return blocks_[index / kItemsPerBlock][index % kItemsPerBlock];
  }

  T& push_back(const T& item) {
    if (size_ == blocks_.size() * kItemsPerBlock)
      blocks_.push_back(std::make_unique_for_overwrite<T[]>(kItemsPerBlock));
    T& slot = (*this)[size_++];
    slot = item;
    return slot;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

// Texts, each stored followed by a NUL byte.
class KeptTexts {
 public:
  void clear() {
    block_ = 0;
    used_ = 0;
    bytes_ = 0;
  }
  // The bytes of the texts stored since the last clear, their NUL bytes included.
  size_t bytes() const { return bytes_; }

  // The stored copy of text, valid until the next clear.
  const char* Add(std::string_view text) {
    const size_t need = text.size() + 1;
    while (block_ < blocks_.size() && used_ + need > blocks_[block_].size) {
      ++block_;
      used_ = 0;
    }
    if (block_ == blocks_.size()) {
      const size_t size = std::max(kBlockBytes, need);
      blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
    }
    char* stored = blocks_[block_].bytes.get() + used_;
    std::memcpy(stored, text.data(), text.size());
    stored[text.size()] = '\0';
    used_ += need;
    bytes_ += need;
    return stored;
  }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };
  std::vector<Block> blocks_;
  size_t block_ = 0;  // the block being filled
  size_t used_ = 0;   // its bytes taken
  size_t bytes_ = 0;
};

}  // namespace kesh
