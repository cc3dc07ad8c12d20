#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Transform;
}

namespace game {

class EntityController;

// The level's enemies, in the registry's order, on a grid over the ground, so an attacker asks only for those
// that can matter to it. The registry keeps it in step with its list as enemies come and go; the grid itself
// is laid out again at the first question of each frame.
//
// An enemy is placed where its own object stands, with a reach that covers its attack points however it
// turns: enemies move between a frame's Update passes (their agents) and when they spawn, and within a pass
// only turn. What the grid answers is who may be near; the asker measures those where they are now.
class EnemyTargetGrid {
 public:
  // One enemy of the registry's list; `order` follows the list.
  struct Slot {
    engine::Ref<EntityController> enemy;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Transform*> pointTransforms;
    std::uint32_t order = 0;
    engine::Vector3 anchor{0.0f};
    float reach = 0.0f;
    bool removed = false;
  };

  // The registry's list changed: an enemy appended, or the first occurrence of one removed.
  void Add(EntityController* enemy);
  void Remove(EntityController* enemy);

  // Every enemy whose attack points may lie within `reach` of `origin`, each once, in no particular order;
  // false (and nothing visited) when the grid cannot answer that: the origin or the reach is not a number.
  // `frame` tells a new frame from the same one.
  template <class Visit>
  bool ForEachNear(std::int64_t frame, const engine::Vector3& origin, float reach, Visit&& visit);

 private:
  void LayOut(std::int64_t frame);
  bool Near(const Slot& slot, const engine::Vector3& origin, float reach) const;
  static void ReadPoints(Slot& slot, EntityController& enemy);

  std::vector<Slot> slots_;
  std::uint32_t nextOrder_ = 0;
  std::int64_t laidOutFrame_ = std::numeric_limits<std::int64_t>::min();
  // The grid: cell (x, z) holds cellSlots_[cellStart_[c] .. cellStart_[c + 1]).
  float cellSize_ = 8.0f;
  float minX_ = 0.0f;
  float minZ_ = 0.0f;
  int columns_ = 0;
  int rows_ = 0;
  float largestReach_ = 0.0f;
  std::vector<std::uint32_t> cellStart_;
  std::vector<std::uint32_t> cellSlots_;
  // Slots the grid does not place: added since it was laid out, or with points it cannot bound.
  std::vector<std::uint32_t> everywhere_;
};

template <class Visit>
bool EnemyTargetGrid::ForEachNear(std::int64_t frame, const engine::Vector3& origin, float reach, Visit&& visit) {
  if (!(reach >= 0.0f) || !(reach < std::numeric_limits<float>::max()) || !(origin == origin)) return false;
  if (frame != laidOutFrame_) LayOut(frame);
  for (const std::uint32_t i : everywhere_) {
    if (!slots_[i].removed) visit(slots_[i]);
  }
  if (columns_ == 0) return true;
  const float around = reach + largestReach_;
  const auto cell = [&](float value, float min, int count) {
    const float at = (value - min) / cellSize_;
    if (!(at > 0.0f)) return 0;
    return at >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(at);
  };
  const int x0 = cell(origin.x - around, minX_, columns_);
  const int x1 = cell(origin.x + around, minX_, columns_);
  const int z0 = cell(origin.z - around, minZ_, rows_);
  const int z1 = cell(origin.z + around, minZ_, rows_);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const std::size_t c =
          static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
      for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const Slot& slot = slots_[cellSlots_[k]];
        if (!slot.removed && Near(slot, origin, reach)) visit(slot);
      }
    }
  }
  return true;
}

}  // namespace game
