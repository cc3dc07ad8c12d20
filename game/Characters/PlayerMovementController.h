#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/Characters/MovementController.h"

namespace engine {
class CharacterController;
class InputAction;
struct InputActionContext;
}  // namespace engine

namespace game {

// Moves the player's character controller from the "Move" input: world X and Z from the stick, a constant
// downward pull, a slow-down while an enemy is just ahead, and never higher than at the frame's start.
class PlayerMovementController : public MovementController {
 public:
  static constexpr float kGravity = 9.81f;
  static constexpr float kMovingThreshold = 0.1f;

  bool useGravity = true;
  engine::Ref<engine::CharacterController> characterController;
  float castDistance = 0.5f;
  float relativeRadius = 0.5f;
  float movementSlowOnCollision = 0.25f;
  // The input actions this component listens to.
  std::string moveAction = "Move";
  std::string lookAction = "Look";

  void OnMove(const engine::InputActionContext& context);
  void MouseLook(const engine::InputActionContext& context);
  engine::Vector2 MovementInput() const { return movementInput; }
  // A capsule cast on the "Enemy" layer along the step.
  bool WouldHitEnemy(const engine::Vector3& step) const;

  template <class V>
  void Reflect(V& v) {
    MovementController::Reflect(v);
    v("useGravity", useGravity);
    v("characterController", characterController);
    v("castDistance", castDistance);
    v("relativeRadius", relativeRadius);
    v("movementSlowOnCollision", movementSlowOnCollision);
    v("moveAction", moveAction);
    v("lookAction", lookAction);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleMovementAndRotation() override;
  void UpdateAnimations() override;

 private:
  engine::InputAction* Action(const std::string& name) const;

  engine::Vector2 movementInput{0.0f};
  engine::Vector2 mouseLookInput{0.0f};
};

}  // namespace game
