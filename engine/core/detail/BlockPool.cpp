#include "engine/core/detail/BlockPool.h"

#include <new>

#include "engine/core/Assert.h"

namespace engine::detail {
namespace {

// Small enough that a world of a few hundred objects does not hold much more than it uses.
constexpr std::size_t kSlabSize = 8 * 1024;

std::size_t RoundUp(std::size_t value, std::size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

struct BlockPool::Slab {
  BlockPool* pool;
  void* free = nullptr;      // blocks given back, each holding the next
  std::uint32_t used = 0;    // handed out and not back
  std::uint32_t carved = 0;  // carved so far; the rest is untouched
  Slab* previous = nullptr;  // in the pool's partial list
  Slab* next = nullptr;
  bool linked = false;
};

BlockPool::BlockPool(std::size_t blockSize, std::size_t alignment)
    : blockSize_(RoundUp(blockSize < sizeof(void*) ? sizeof(void*) : blockSize, alignment)),
      firstBlock_(RoundUp(sizeof(Slab), alignment)),
      blocksPerSlab_(static_cast<std::uint32_t>((kSlabSize - firstBlock_) / blockSize_)) {
  REDOUBT_ASSERT(alignment <= alignof(std::max_align_t) && blocksPerSlab_ > 0, "block too large for a slab");
}

BlockPool::~BlockPool() {
  REDOUBT_ASSERT(live_ == 0, "a pool is destroyed while its blocks are in use");
  while (partial_ != nullptr) {
    Slab* slab = partial_;
    Unlink(*slab);
    Free(*slab);
  }
  if (spare_ != nullptr) Free(*spare_);
}

void* BlockPool::Allocate() {
  if (partial_ == nullptr) {
    Slab* slab = spare_ != nullptr ? spare_ : NewSlab();
    spare_ = nullptr;
    Link(*slab);
  }
  Slab& slab = *partial_;
  void* block;
  if (slab.free != nullptr) {
    block = slab.free;
    slab.free = *static_cast<void**>(block);
  } else {
    block = reinterpret_cast<char*>(&slab) + firstBlock_ + slab.carved * blockSize_;
    ++slab.carved;
  }
  ++slab.used;
  ++live_;
  if (slab.free == nullptr && slab.carved == blocksPerSlab_) Unlink(slab);
  return block;
}

void BlockPool::Release(void* block) noexcept {
  if (block == nullptr) return;
  Slab& slab = *reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabSize - 1));
  BlockPool& pool = *slab.pool;
  *static_cast<void**>(block) = slab.free;
  slab.free = block;
  --slab.used;
  --pool.live_;
  if (!slab.linked) pool.Link(slab);
  if (slab.used != 0) return;
  pool.Unlink(slab);
  if (pool.spare_ == nullptr) {
    slab.free = nullptr;
    slab.carved = 0;
    pool.spare_ = &slab;
  } else {
    pool.Free(slab);
  }
}

BlockPool::Slab* BlockPool::NewSlab() {
  void* memory = ::operator new(kSlabSize, std::align_val_t(kSlabSize));
  Slab* slab = ::new (memory) Slab();
  slab->pool = this;
  return slab;
}

void BlockPool::Link(Slab& slab) {
  slab.previous = nullptr;
  slab.next = partial_;
  if (partial_ != nullptr) partial_->previous = &slab;
  partial_ = &slab;
  slab.linked = true;
}

void BlockPool::Unlink(Slab& slab) {
  if (slab.previous != nullptr) slab.previous->next = slab.next;
  if (slab.next != nullptr) slab.next->previous = slab.previous;
  if (partial_ == &slab) partial_ = slab.next;
  slab.previous = slab.next = nullptr;
  slab.linked = false;
}

void BlockPool::Free(Slab& slab) {
  slab.~Slab();
  ::operator delete(static_cast<void*>(&slab), std::align_val_t(kSlabSize));
}

}  // namespace engine::detail
