/*
 * Drives an enemy in two modes chosen by targetToLookAtOverride: unset, it walks by navigation
 * agent and turns along its velocity; set, it stands with its position frozen and turns toward the
 * target. OnTargetUpdated switches the mode and HandleMovementAndRotation acts on it. While
 * walking, UpdatePath takes the attack controller's cached candidates, picks one and sends the
 * agent to its attack position. The agent may be absent, disabled or off the mesh, so path calls
 * go through AgentReady first.
 */
#include "game/Characters/EnemyMovementController.h"

#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/EntityController.h"

namespace game {

void EnemyMovementController::Awake() { cachedRigidbody = GetComponent<engine::Rigidbody>(); }

void EnemyMovementController::Initialize(std::shared_ptr<CharacterStats> newStats, EntityController* owner) {
  MovementController::Initialize(std::move(newStats), owner);
  if (!agent) return;
  agent->SetSpeed(speed);
  agent->SetStoppingDistance(stoppingDistance);
  agent->SetAvoidancePriority(agentPriority);
  // HandleMovementAndRotation turns the transform itself; an agent that also rotated it would
  // compete with the Slerp there.
  agent->SetUpdateRotation(false);
  agent->SetEnabled(true);
  if (!avoidOtherAgents) agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  pathUpdateTimer = 0.0f;
}

void EnemyMovementController::EnableAllMovementAndRotations(bool enable) {
  allowMovement = true;
  allowRotation = true;
  EnableAgent(enable);
}

void EnemyMovementController::EnableAgent(bool enable) {
  if (agent) agent->SetEnabled(enable);
}

void EnemyMovementController::StopCurrentMovement() {
  if (AgentReady()) agent->ResetPath();
}

void EnemyMovementController::LockMovement() {
  if (cachedRigidbody) {
    // Adds the position bits and keeps other constraints, such as frozen rotation. UnlockMovement
    // clears just these bits, even if they were set before the lock.
    cachedRigidbody->SetConstraints(cachedRigidbody->constraints() | engine::RigidbodyConstraints::FreezePosition);
  }
}

void EnemyMovementController::UnlockMovement() {
  if (cachedRigidbody) {
    cachedRigidbody->SetConstraints(cachedRigidbody->constraints() & ~engine::RigidbodyConstraints::FreezePosition);
  }
}

void EnemyMovementController::OnTargetUpdated(engine::GameObject* newTarget) {
  targetToLookAtOverride = newTarget;
  if (newTarget != nullptr) {
    LockMovement();
    StopCurrentMovement();
  } else {
    UnlockMovement();
  }
}

bool EnemyMovementController::IsPlayerInRange(float range) const {
  // Measures to whatever UpdatePath last chose, which need not be the player. The distance
  // includes height, the limit itself counts as in range, and no target gives false.
  return target && glm::distance(transform().position(), target->transform().position()) <= range;
}

bool EnemyMovementController::AgentReady() const {
  return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

void EnemyMovementController::HandleMovementAndRotation() {
  const float deltaTime = world().time().deltaTime;
  if (!targetToLookAtOverride) {
    if (allowMovement) UpdatePath();
    // A missing or disabled agent counts as standing still, so the method falls through to
    // SetIsMoving(false).
    const engine::Vector3 velocity = agent && agent->isActiveAndEnabled() ? agent->velocity() : engine::Vector3(0.0f);
    if (glm::length(velocity) > 0.1f) {
      SetIsMoving(true);
      engine::Quaternion look;
      if (allowRotation && glm::length(velocity) > 0.00001f && FlatLookRotation(velocity, look)) {
        // Covers a share of the remaining turn each frame, easing in: a rotationSpeed of 5 at 0.02
        // s gives 0.1, a tenth of what is left.
        transform().SetRotation(engine::Quat::Slerp(transform().rotation(), look, rotationSpeed * deltaTime));
      }
      return;
    }
  } else if (allowRotation) {
    // Without rotateTowardsTarget, the previously stored rotationTarget is used; a value equal to
    // zero counts as no point and causes no turn.
    if (rotateTowardsTarget) rotationTarget = targetToLookAtOverride->transform().position();
    engine::Transform& point = TargetToRotate();
    engine::Quaternion desired;
    if (!engine::Vec::Equals(rotationTarget, engine::Vec::zero) &&
        FlatLookRotation(rotationTarget - point.position(), desired)) {
      point.SetRotation(engine::Quat::Slerp(point.rotation(), desired, rotationSpeed * deltaTime));
    }
  }
  SetIsMoving(false);
}

void EnemyMovementController::UpdatePath() {
  pathUpdateTimer += world().time().deltaTime;
  if (pathUpdateTimer < pathUpdateFrequency) return;
  // Time past the limit is dropped, not carried over: at 0.2 s with frames of 0.15 s, planning
  // happens at 0.3 s and the count restarts from 0.
  pathUpdateTimer = 0.0f;
  EntityController* chosen = nullptr;
  engine::Transform* attackPosition = nullptr;
  const bool found = TryGetClosestNavigableTarget(chosen, attackPosition);
  target = chosen;
  targetAttackPosition = attackPosition;
  // When nothing is chosen, target becomes null but the agent keeps the destination it already
  // had.
  if (found && attackPosition != nullptr && AgentReady()) agent->SetDestination(attackPosition->position());
}

bool EnemyMovementController::TryGetClosestNavigableTarget(EntityController*& chosen,
                                                           engine::Transform*& attackPosition) {
  chosen = nullptr;
  attackPosition = nullptr;
  if (!attackController) return false;
  const std::vector<AttackTargetInfo>& candidates = attackController->GetCachedAttackTargetInfo();
  // Goes from the back and takes the first acceptable entry, so the choice is the nearest only
  // while the list runs from farthest to nearest.
  for (auto entry = candidates.rbegin(); entry != candidates.rend(); ++entry) {
    EntityController* character = entry->controller.Get();
    if (character == nullptr) continue;
    // Sight alone is enough, which spares the path calculation for visible candidates.
    bool accept = entry->isInLineOfSight;
    if (!accept && AgentReady()) {
      const engine::Vector3 at = character->transform().position();
      // A partial path is refused, since it would end short of the candidate. The path member is
      // reused as the buffer for each calculation.
      if (agent->CalculatePath(at, path) && path.status() == engine::NavMeshPathStatus::PathComplete) {
        accept = path.corners().empty() || HasLineOfSightFromPosition(path.corners().back(), at);
      }
    }
    if (accept) {
      chosen = character;
      // May be null although the candidate is accepted; UpdatePath checks it before setting a
      // destination.
      attackPosition = entry->attackTarget.Get();
      return true;
    }
  }
  return false;
}

bool EnemyMovementController::HasLineOfSightFromPosition(engine::Vector3 source, engine::Vector3 targetPoint) const {
  // Levelling both ends makes the ray horizontal: points at heights 0 and 3 are both tested at 1,
  // so a height difference does not tilt it.
  source.y = 1.0f;
  targetPoint.y = 1.0f;
  return HasLineOfSight(source, targetPoint);
}

bool EnemyMovementController::HasLineOfSight(const engine::Vector3& source, const engine::Vector3& targetPoint) const {
  const engine::Vector3 offset = targetPoint - source;
  const float length = glm::length(offset);
  // Standing on the target: nothing lies between.
  if (length <= 1e-5f) return true;
  const std::uint32_t mask = world().Subsystem<engine::WorldSettings>().GetMask(EntityController::kEnvironmentLayer);
  // The largest finite length: an Environment collider beyond the target blocks the sight too.
  return !world().Subsystem<engine::PhysicsWorld>().Raycast(source, offset / length, engine::PhysicsWorld::kMaxDistance,
                                                            mask, engine::QueryTriggerInteraction::Ignore);
}

}  // namespace game
