/*
 * Stands in for a ground drop so that tests can see how loot is thrown and collected without
 * waiting for any flight. The thrower calls Initialize and then FlyOutToTarget, whose arguments
 * are kept; a pickup calls TriggerPickup, which hands the drop straight back to the controller's
 * Collect.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/tasks/Task.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/PickupController.h"
#include "game/Stats/ResourceDrop.h"

namespace game::test {

// A drop that records where the loot was sent and, when the pickup pulls it in, arrives at once.
class FakeDrop : public engine::Component, public IGroundDrop {
 public:
  // Makes the drop available again. The pickup count and the last target are left as they were, so
  // pickups adds up over several uses of one object.
  void Initialize(const ResourceDrop& drop) override {
    data = drop;
    flying = false;
    pickedUp = false;
  }
  void FlyOutToTarget(const engine::Vector3& to, bool raised) override {
    target = to;
    raisedByCollider = raised;
  }
  bool CanPickUp() const override { return !flying && !pickedUp; }
  void TriggerPickup(PickupController& controller) override {
    // Set before Collect, so that CanPickUp is already false if the controller looks at this drop
    // again during the call.
    flying = true;
    ++pickups;
    controller.Collect(*this).Forget();
    pickedUp = true;
  }
  const ResourceDrop& DropData() const override { return data; }
  template <class V>
  void Reflect(V&) {}

  // Gives an empty string when the drop has no id, so it can be called before Initialize.
  std::string Resource() const { return data.id ? data.id->value : ""; }

  ResourceDrop data;
  bool flying = false;
  bool pickedUp = false;
  int pickups = 0;
  engine::Vector3 target{0.0f};
  bool raisedByCollider = false;
};

}  // namespace game::test
