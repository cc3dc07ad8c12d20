#pragma once

#include "engine/math/MathTypes.h"
#include "game/Stats/ResourceDrop.h"

namespace game {

// The loot drop a dying character throws out; the drop itself (with its flight and pickup) belongs to the
// economy above the characters.
class IGroundDrop {
 public:
  virtual ~IGroundDrop() = default;
  virtual void Initialize(const ResourceDrop& resourceDrop) = 0;
  // Flies out to target; raised by its collider's height when `raiseByColliderHeight`.
  virtual void FlyOutToTarget(const engine::Vector3& target, bool raiseByColliderHeight) = 0;
};

}  // namespace game
