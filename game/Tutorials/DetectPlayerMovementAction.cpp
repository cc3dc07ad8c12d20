/*
 * Measures the player's movement on each update against a remembered position and completes once a
 * threshold is met.
 */
#include "game/Tutorials/DetectPlayerMovementAction.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Vec.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/EntityManager.h"

namespace game {

void DetectPlayerMovementAction::Inject(engine::Resolver& resolver) {
  EntityManager& entities = resolver.Resolve<EntityManager>();
  if (resolver.isChecking()) return;
  entityManager = &entities;
}

bool DetectPlayerMovementAction::LookUpPlayer() {
  PlayerController* player = entityManager != nullptr ? entityManager->GetPlayer() : nullptr;
  cachedPlayer = player;
  if (player == nullptr) return false;
  lastPosition = player->transform().position();
  // A newly found player starts from zero, with its present position as the baseline.
  movementTimer = 0.0f;
  return true;
}

void DetectPlayerMovementAction::StartAction() {
  BaseTutorialAction::StartAction();
  LookUpPlayer();
}

void DetectPlayerMovementAction::UpdateAction() {
  if (State() == TutorialActionState::NotStarted) return;
  // The wait starts where the player first stands once it exists.
  if (!cachedPlayer && !LookUpPlayer()) return;
  const engine::Vector3 position = cachedPlayer->transform().position();
  const float distance = engine::Vec::Distance(lastPosition, position);
  if (detectContinuousMovement) {
    // Still frames add nothing but do not reset the timer. With the default 2 seconds and frames
    // of 0.02 seconds, about 100 moving frames are needed, in a row or not.
    if (distance >= continuousMovementThreshold) movementTimer += world().time().deltaTime;
    lastPosition = position;
    if (movementTimer >= requiredMovementDuration) CompleteAction();
    return;
  }
  // lastPosition stays at the starting point here, so slow movement adds up: 0.03 per frame in a
  // straight line passes the default 0.1 on the fourth frame.
  if (distance >= singleMovementThreshold) CompleteAction();
}

}  // namespace game
