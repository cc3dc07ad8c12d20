#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class EntityController;

// One candidate target point of an attack controller.
class AttackTargetInfo {
 public:
  // From the attacking component's own position to the target point.
  float distance = 0.0f;
  bool isInLineOfSight = false;
  engine::Ref<EntityController> controller;
  // One of the points the entity's health component offers.
  engine::Ref<engine::Transform> attackTarget;
};

}  // namespace game
