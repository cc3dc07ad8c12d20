#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Fixed-size blocks carved from aligned slabs. A block finds its slab, and so its pool, from its own address,
// which lets a class's operator delete give it back without knowing which world made it. The world keeps one
// for its objects and one for their transforms: blocks handed out one after another sit side by side, and the
// general heap is left to the components, which then sit side by side too (the frame loop walks them).
class BlockPool {
 public:
  BlockPool(std::size_t blockSize, std::size_t alignment);
  // Every block must be back by now.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate();
  // Gives a block back to the pool that made it.
  static void Release(void* block) noexcept;

  std::size_t liveBlocks() const { return live_; }

 private:
  struct Slab;

  Slab* NewSlab();
  void Link(Slab& slab);
  void Unlink(Slab& slab);
  void Free(Slab& slab);

  std::size_t blockSize_;
  std::size_t firstBlock_;  // offset of the first block in a slab, past its header
  std::uint32_t blocksPerSlab_;
  Slab* partial_ = nullptr;  // slabs with a block to hand out
  Slab* spare_ = nullptr;    // one empty slab kept, so a pool at its edge does not churn
  std::size_t live_ = 0;
};

}  // namespace engine::detail
