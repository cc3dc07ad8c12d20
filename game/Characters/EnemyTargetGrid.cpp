/*
 * Sorts enemies into square ground cells so that a query reads only the cells around the asker.
 * Between layouts, Add appends a slot and Remove marks one; LayOut then drops marked and dead
 * slots, refreshes positions and attack points, and refills the cells. Cells and everywhere_ hold
 * indices into slots_, so slots are erased only in LayOut, where those indices are renewed.
 */
#include "game/Characters/EnemyTargetGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IDamageable.h"

namespace game {

namespace {

// Rounding in the distances the asker measures, so the grid never leaves out what it would keep.
constexpr float kSlack = 1e-3f;
constexpr float kSmallestCell = 8.0f;
constexpr int kMostCells = 256;

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far the point can be from the enemy's own object however the links between them turn: the sum of the
// links' lengths. Infinite when the point is not below the object.
float ReachOf(const engine::Transform& anchor, engine::Transform* point) {
  float reach = 0.0f;
  // Turning a link does not change its length, so by the triangle inequality the sum bounds the
  // straight distance in every pose. Links of 1 and 2 give 3, even when folded back on each other.
  for (engine::Transform* at = point; at != &anchor; at = at->parent()) {
    engine::Transform* parent = at->parent();
    if (parent == nullptr) return std::numeric_limits<float>::infinity();
    reach += glm::distance(at->position(), parent->position());
  }
  return reach;
}

}  // namespace

void EnemyTargetGrid::Add(EntityController* enemy) {
  Slot& slot = slots_.emplace_back();
  slot.enemy = enemy;
  slot.order = nextOrder_++;
  // Placed at the next layout; until then every question sees it.
  everywhere_.push_back(static_cast<std::uint32_t>(slots_.size() - 1));
  // Reads the points at once so that queries before the next layout already find them in the slot.
  if (enemy != nullptr) ReadPoints(slot, *enemy);
}

void EnemyTargetGrid::Remove(EntityController* enemy) {
  for (Slot& slot : slots_) {
    if (!slot.removed && slot.enemy.Get() == enemy) {
      // Erasing here would shift later slots and break the stored indices, so the slot is only
      // marked and ForEachNear skips it.
      slot.removed = true;
      return;
    }
  }
}

void EnemyTargetGrid::ReadPoints(Slot& slot, EntityController& enemy) {
  IDamageable* health = enemy.GetBaseHealthController();
  if (health == nullptr) {
    slot.points.clear();
    slot.pointTransforms.clear();
    return;
  }
  std::vector<engine::Transform*> now = health->GetAttackTargets();
  // ReachOf follows parents from each point and needs them non-null.
  std::erase(now, nullptr);
  // The same points behind the same handles (a point destroyed and another made where it was is new).
  const bool same =
      now == slot.pointTransforms &&
      std::equal(now.begin(), now.end(), slot.points.begin(),
                 [](engine::Transform* t, const engine::Ref<engine::Transform>& r) { return r.Get() == t; });
  // Unchanged points keep their handles, which avoids rebuilding both lists for every enemy at
  // each layout.
  if (same) return;
  slot.pointTransforms = std::move(now);
  slot.points.assign(slot.pointTransforms.begin(), slot.pointTransforms.end());
}

bool EnemyTargetGrid::Near(const Slot& slot, const engine::Vector3& origin, float reach) const {
  // The slack grows with the distances, as rounding does: a reach of 10 and a slot reach of 1 give
  // 11 + 0.001 * 12 = 11.012.
  const float within = reach + slot.reach + kSlack * (1.0f + reach + slot.reach);
  const engine::Vector3 offset = slot.anchor - origin;
  return glm::dot(offset, offset) <= within * within;
}

void EnemyTargetGrid::LayOut(std::int64_t frame) {
  laidOutFrame_ = frame;
  // The frame's one life check of each enemy.
  std::erase_if(slots_, [](const Slot& slot) { return slot.removed || !slot.enemy; });
  everywhere_.clear();
  largestReach_ = 0.0f;
  float maxX = 0.0f;
  float maxZ = 0.0f;
  bool any = false;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    EntityController& enemy = *slot.enemy.Get();
    const engine::Transform& anchor = enemy.transform();
    slot.anchor = anchor.position();
    ReadPoints(slot, enemy);
    slot.reach = 0.0f;
    for (engine::Transform* point : slot.pointTransforms) slot.reach = std::max(slot.reach, ReachOf(anchor, point));
    // Such an enemy has no usable cell or bound, so queries visit it without a distance test. The
    // placed check below must match this one, or it would be visited twice.
    if (!std::isfinite(slot.reach) || !Finite(slot.anchor)) {
      everywhere_.push_back(i);
      continue;
    }
    // An enemy's cell comes from its anchor, not its points, so ForEachNear widens its search by
    // the largest reach.
    largestReach_ = std::max(largestReach_, slot.reach);
    minX_ = any ? std::min(minX_, slot.anchor.x) : slot.anchor.x;
    minZ_ = any ? std::min(minZ_, slot.anchor.z) : slot.anchor.z;
    maxX = any ? std::max(maxX, slot.anchor.x) : slot.anchor.x;
    maxZ = any ? std::max(maxZ, slot.anchor.z) : slot.anchor.z;
    any = true;
  }
  if (!any) {
    // Zero columns tell ForEachNear to stop after everywhere_ and leave the old cell arrays
    // unread.
    columns_ = rows_ = 0;
    return;
  }
  // Cells grow with the level to limit their number: a span of 20 keeps size 8 and gives 3
  // columns, while 4096 gives size 16 and 257 columns.
  cellSize_ = std::max({kSmallestCell, (maxX - minX_) / kMostCells, (maxZ - minZ_) / kMostCells});
  columns_ = static_cast<int>((maxX - minX_) / cellSize_) + 1;
  rows_ = static_cast<int>((maxZ - minZ_) / cellSize_) + 1;
  const auto cellOf = [&](const engine::Vector3& at) {
    const int x = std::min(columns_ - 1, static_cast<int>((at.x - minX_) / cellSize_));
    const int z = std::min(rows_ - 1, static_cast<int>((at.z - minZ_) / cellSize_));
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
  };
  cellStart_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
  const auto placed = [&](const Slot& slot) { return std::isfinite(slot.reach) && Finite(slot.anchor); };
  for (const Slot& slot : slots_) {
    // Counts go one place up so that the running sum turns them into starts: cells holding 2, 0
    // and 1 give 0, 2, 0, 1 and then 0, 2, 2, 3.
    if (placed(slot)) ++cellStart_[cellOf(slot.anchor) + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellSlots_.resize(cellStart_.back());
  // A copy serves as the write positions, because cellStart_ must keep the starts for queries.
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (placed(slots_[i])) cellSlots_[fill[cellOf(slots_[i].anchor)]++] = i;
  }
}

}  // namespace game
