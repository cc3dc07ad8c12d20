/*
 * Takes blocks from fixed-size pools, gives them back and checks by address that no two live
 * blocks coincide. The live count is followed at each stage, and a second test keeps two pools of
 * different sizes apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/detail/BlockPool.h"

namespace engine::detail {
namespace {

// Enough blocks to span several slabs, handed back in a shuffled order and taken again.
TEST(BlockPoolTest, BlocksAreDistinctAlignedAndReusedAcrossSlabs) {
  BlockPool pool(120, 8);
  std::vector<void*> blocks;
  for (int i = 0; i < 3000; ++i) blocks.push_back(pool.Allocate());
  EXPECT_EQ(pool.liveBlocks(), 3000u);
  std::set<std::uintptr_t> starts;
  for (void* b : blocks) {
    const auto at = reinterpret_cast<std::uintptr_t>(b);
    EXPECT_EQ(at % 8, 0u);
    starts.insert(at);
  }
  ASSERT_EQ(starts.size(), blocks.size());
  // The set is sorted, so comparing neighbours is enough to rule out an overlap between any two
  // blocks.
  for (auto it = std::next(starts.begin()); it != starts.end(); ++it) {
    EXPECT_GE(*it - *std::prev(it), 120u) << "blocks overlap";
  }

  // A shuffle with a fixed seed, so each run releases in the same order; Range must exclude its
  // upper bound, as index i starts one past the end.
  Random random(3);
  for (std::size_t i = blocks.size(); i > 1; --i) {
    std::swap(blocks[i - 1], blocks[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  for (std::size_t i = 0; i < 2000; ++i) BlockPool::Release(blocks[i]);
  EXPECT_EQ(pool.liveBlocks(), 1000u);
  std::vector<void*> again;
  for (int i = 0; i < 2500; ++i) again.push_back(pool.Allocate());
  // The 3000 addresses less the 2000 released leave 1000 live ones; an insert fails if a new block
  // has the address of a live one.
  std::set<std::uintptr_t> live(starts.begin(), starts.end());
  for (std::size_t i = 0; i < 2000; ++i) live.erase(reinterpret_cast<std::uintptr_t>(blocks[i]));
  for (void* b : again) EXPECT_TRUE(live.insert(reinterpret_cast<std::uintptr_t>(b)).second) << "a block given twice";
  for (std::size_t i = 2000; i < blocks.size(); ++i) BlockPool::Release(blocks[i]);
  for (void* b : again) BlockPool::Release(b);
  EXPECT_EQ(pool.liveBlocks(), 0u);
}

// Release is static and gets nothing but the pointer, so the owning pool has to be found from the
// block itself.
TEST(BlockPoolTest, EachBlockGoesBackToThePoolThatMadeIt) {
  BlockPool small(16, 8);
  BlockPool large(200, 8);
  void* a = small.Allocate();
  void* b = large.Allocate();
  BlockPool::Release(b);
  EXPECT_EQ(small.liveBlocks(), 1u);
  EXPECT_EQ(large.liveBlocks(), 0u);
  BlockPool::Release(a);
  EXPECT_EQ(small.liveBlocks(), 0u);
}

}  // namespace
}  // namespace engine::detail
