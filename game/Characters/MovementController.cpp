/*
 * Turns a character towards a target and reports movement to animation and sound. Start finds the
 * related components and subscribes, target events set targetToLookAtOverride, and once Initialize
 * has run, Update turns the point from TargetToRotate a step per frame. Death switches off both
 * permissions through the same event wiring, and calling Initialize again restores them.
 */
#include "game/Characters/MovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/VisualControllerBase.h"
#include "game/Stats/CharacterStats.h"

namespace game {

void MovementController::Initialize(std::shared_ptr<CharacterStats> newStats, EntityController*) {
  stats = std::move(newStats);
  if (stats && stats->BaseStats()) {
    speed = stats->BaseStats()->MovementSpeed();
    rotationSpeed = stats->BaseStats()->RotationSpeed();
  }
  EnableAllMovementAndRotations(true);
  isInitialized = true;
}

void MovementController::EnableAllMovementAndRotations(bool enable) {
  allowMovement = enable;
  allowRotation = enable;
}

void MovementController::OnTargetUpdated(engine::GameObject* target) { targetToLookAtOverride = target; }

void MovementController::SetIsMoving(bool value) {
  // Compared with the old value so that repeated calls with the same value do not restart the
  // sounds.
  if (characterSoundController && value != isMoving) {
    if (value) {
      characterSoundController->StartRandomWalkingSounds();
    } else {
      characterSoundController->StopWalkingSounds();
    }
  }
  isMoving = value;
}

engine::Transform& MovementController::TargetToRotate() const {
  // Looked up on each call, so a rotation point replaced in the visual controller takes effect at
  // the next turn.
  if (entityVisualController && entityVisualController->CurrentRotationPoint() != nullptr) {
    return *entityVisualController->CurrentRotationPoint();
  }
  return transform();
}

void MovementController::Start() {
  baseHealthController = GetComponent<BaseHealthController>();
  characterAnimationController = GetComponentInChildren<CharacterAnimationController>(true);
  characterSoundController = GetComponent<CharacterSoundController>();
  // Comes last because Subscribe marks itself done even when baseHealthController is empty, and
  // the death handler would then not be added.
  Subscribe();
}

void MovementController::Subscribe() {
  if (isSubscribed) return;
  if (attackController) attackController->onClosestTargetInRangeUpdated.Add(this, &MovementController::OnTargetUpdated);
  if (baseHealthController) {
    baseHealthController->OnDeath().Add(this, &MovementController::DisableAllMovementAndRotations);
  }
  isSubscribed = true;
}

void MovementController::UnSubscribe() {
  if (!isSubscribed) return;
  if (attackController) {
    attackController->onClosestTargetInRangeUpdated.Remove(this, &MovementController::OnTargetUpdated);
  }
  if (baseHealthController) {
    baseHealthController->OnDeath().Remove(this, &MovementController::DisableAllMovementAndRotations);
  }
  isSubscribed = false;
}

void MovementController::OnDestroy() { UnSubscribe(); }

void MovementController::Update() {
  if (!isInitialized) return;
  HandleMovementAndRotation();
  UpdateAnimations();
}

bool MovementController::FlatLookRotation(const engine::Vector3& direction, engine::Quaternion& rotation) {
  const engine::Vector3 flat(direction.x, 0.0f, direction.z);
  // This is a squared length, so the limit is a length of 1e-6; a target straight above or below
  // leaves nothing to normalize.
  if (glm::dot(flat, flat) <= 1e-12f) return false;
  rotation = engine::Quat::LookRotation(glm::normalize(flat));
  return true;
}

void MovementController::HandleMovementAndRotation() {
  if (!allowRotation) return;
  // The position is copied, so after the target is gone the character keeps turning towards where
  // it last was.
  if (rotateTowardsTarget && targetToLookAtOverride) rotationTarget = targetToLookAtOverride->transform().position();
  // Zero is the starting value and means no point has been set, so the character keeps its facing.
  if (engine::Vec::Equals(rotationTarget, engine::Vec::zero)) return;
  engine::Transform& point = TargetToRotate();
  engine::Quaternion desired;
  if (!FlatLookRotation(rotationTarget - point.position(), desired)) return;
  // The turn rate is the blend factor itself: 1 or more turns in one frame.
  point.SetRotation(engine::Quat::Slerp(point.rotation(), desired, rotationSpeed));
}

void MovementController::UpdateAnimations() {
  if (!characterAnimationController || !stats || !stats->BaseStats()) return;
  // Characters with a base speed of zero leave the animation controller's movement speed
  // untouched.
  if (stats->BaseStats()->MovementSpeed() == 0.0f) return;
  characterAnimationController->SetMovementSpeed(isMoving ? 1.0f : 0.0f);
}

}  // namespace game
