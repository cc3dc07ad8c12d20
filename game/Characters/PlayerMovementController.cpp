/*
 * Turns input actions into turning, moving and animating the player. The input callbacks only
 * store the latest value; HandleMovementAndRotation reads it later, sets the moving flag, turns
 * the body and then moves the controller. UpdateAnimations relies on the same flag and on the
 * facing. The callbacks are attached from enable to disable.
 */
#include "game/Characters/PlayerMovementController.h"

#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Characters/CharacterAnimationController.h"

namespace game {

void PlayerMovementController::Awake() {
  if (!characterController) characterController = GetComponent<engine::CharacterController>();
}

engine::InputAction* PlayerMovementController::Action(const std::string& name) const {
  auto* input = world().GetSubsystem<engine::InputSystem>();
  return input != nullptr ? input->FindAction(name) : nullptr;
}

void PlayerMovementController::OnEnable() {
  if (engine::InputAction* move = Action(moveAction)) {
    move->changed.Add(this, &PlayerMovementController::OnMove);
    // A stick already held at this moment raises no change, so its value is read once here;
    // otherwise the character would stand still until the stick moved.
    movementInput = move->ReadValue();
  }
  if (engine::InputAction* look = Action(lookAction)) {
    look->changed.Add(this, &PlayerMovementController::MouseLook);
    mouseLookInput = look->ReadValue();
  }
}

void PlayerMovementController::OnDisable() {
  // The action is looked up by name again, so the name must still be the one used on enable for
  // the handler to come off.
  if (engine::InputAction* move = Action(moveAction)) move->changed.Remove(this, &PlayerMovementController::OnMove);
  if (engine::InputAction* look = Action(lookAction)) look->changed.Remove(this, &PlayerMovementController::MouseLook);
}

void PlayerMovementController::OnMove(const engine::InputActionContext& context) {
  movementInput = context.ReadValue();
}

void PlayerMovementController::MouseLook(const engine::InputActionContext& context) {
  mouseLookInput = context.ReadValue();
}

void PlayerMovementController::HandleMovementAndRotation() {
  if (!allowMovement && !allowRotation) return;
  const float deltaTime = world().time().deltaTime;
  const float y0 = transform().position().y;
  const engine::Vector3 input(movementInput.x, 0.0f, movementInput.y);
  // The threshold applies to the squared length. A stick at 0.3 gives 0.09 and counts as still; at
  // 0.32 it gives 0.1024 and counts as moving.
  SetIsMoving(glm::dot(movementInput, movementInput) >= kMovingThreshold);

  engine::Transform& point = TargetToRotate();
  bool faced = false;
  if (rotateTowardsTarget && targetToLookAtOverride) {
    rotationTarget = targetToLookAtOverride->transform().position();
    engine::Vector3 offset = rotationTarget - transform().position();
    offset.y = 0.0f;
    // Height is already removed, so a target straight above or below, within about 0.03 units
    // sideways, gives no usable direction and the travel direction takes over. Beyond that the
    // target counts as faced even when rotation is not allowed.
    if (glm::dot(offset, offset) > 0.001f) {
      faced = true;
      engine::Quaternion look;
      if (allowRotation && FlatLookRotation(offset, look)) {
        // The factor is the share of the remaining turn made this frame: speed 10 at 0.02 s covers
        // 0.2 of it, so the turn eases out near the target.
        point.SetRotation(engine::Quat::Slerp(point.rotation(), look, rotationSpeed * deltaTime));
      }
    }
  }
  if (!faced && IsMoving()) {
    engine::Quaternion look;
    if (FlatLookRotation(input, look)) {
      point.SetRotation(engine::Quat::Slerp(point.rotation(), look, rotationSpeed * deltaTime));
    }
  }

  if (!characterController) return;
  if (IsMoving()) {
    engine::Vector3 step = input * speed * deltaTime;
    // Only the horizontal step is slowed, since gravity is added afterwards. At speed 5, full
    // stick and 0.02 s the step is 0.1, or 0.025 behind an enemy with the default factor.
    step *= WouldHitEnemy(step) ? movementSlowOnCollision : 1.0f;
    if (useGravity) step += engine::Vector3(0.0f, -kGravity, 0.0f) * deltaTime;
    if (allowMovement) characterController->Move(step);
    const engine::Vector3 now = transform().position();
    // A climb is undone while a fall is kept: starting at height 1, ending at 1.2 is set back to
    // 1, but 0.9 stays.
    if (now.y >= y0) transform().SetPosition(engine::Vector3(now.x, y0, now.z));
  } else if (useGravity) {
    characterController->Move(engine::Vector3(0.0f, -kGravity, 0.0f) * deltaTime);
  }
}

bool PlayerMovementController::WouldHitEnemy(const engine::Vector3& step) const {
  if (!characterController) return false;
  const float length = glm::length(step);
  // The cast direction is the step divided by its length, so a step of practically no length must
  // leave first.
  if (length <= 1e-6f) return false;
  const engine::Vector3 centre = transform().position() + characterController->center();
  const engine::Vector3 half(0.0f, characterController->height() / 2.0f, 0.0f);
  const std::uint32_t mask = world().Subsystem<engine::WorldSettings>().GetMask("Enemy");
  return world().Subsystem<engine::PhysicsWorld>().CapsuleCast(
      centre + half, centre - half, characterController->radius() * relativeRadius, step / length, castDistance, mask);
}

void PlayerMovementController::UpdateAnimations() {
  MovementController::UpdateAnimations();
  if (!characterAnimationController) return;
  if (IsMoving()) {
    // The travel direction is split along the body's own axes. Walking the way a level body faces
    // gives Y 1 and X 0, and backing away gives Y -1.
    const engine::Vector3 d = glm::normalize(engine::Vector3(movementInput.x, 0.0f, movementInput.y));
    const engine::Transform& point = TargetToRotate();
    characterAnimationController->SetHorizontalYFloat(glm::dot(point.forward(), d));
    characterAnimationController->SetHorizontalXFloat(glm::dot(point.right(), d));
  } else {
    characterAnimationController->SetHorizontalYFloat(0.0f);
    characterAnimationController->SetHorizontalXFloat(0.0f);
  }
}

}  // namespace game
