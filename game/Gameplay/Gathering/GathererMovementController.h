#pragma once

#include "game/Characters/MovementController.h"

namespace game {

// A gatherer worker's movement: the base movement with the worker's defaults; its walking is done by the
// navigation agent its behaviour graph steers.
class GathererMovementController : public MovementController {
 public:
  GathererMovementController() {
    rotateTowardsTarget = true;
    allowMovement = true;
    allowRotation = true;
    speed = 5.0f;
    rotationSpeed = 5.0f;
  }

  template <class V>
  void Reflect(V& v) {
    MovementController::Reflect(v);
  }
};

}  // namespace game
