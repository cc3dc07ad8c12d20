#pragma once

#include "engine/math/MathTypes.h"
#include "game/Stats/ResourceDrop.h"

namespace game {

class PickupController;

// The loot drop a dying character throws out and the player's pickup pulls in; the drop itself (with its
// flight) belongs to the economy above the characters.
class IGroundDrop {
 public:
  virtual ~IGroundDrop() = default;
  virtual void Initialize(const ResourceDrop& resourceDrop) = 0;
  // Flies out to target; raised by its collider's height when `raiseByColliderHeight`.
  virtual void FlyOutToTarget(const engine::Vector3& target, bool raiseByColliderHeight) = 0;
  // Neither homing nor collected.
  virtual bool CanPickUp() const = 0;
  // Starts homing on the pickup, which it credits through PickupController::Collect on arrival.
  virtual void TriggerPickup(PickupController& controller) = 0;
  // The resource and amount it carries.
  virtual const ResourceDrop& DropData() const = 0;
};

}  // namespace game
