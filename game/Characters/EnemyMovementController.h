#pragma once

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshPath.h"
#include "game/Characters/MovementController.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class EntityController;

// Walks an enemy over the navigation mesh to the nearest reachable candidate of its attack controller,
// re-planning every pathUpdateFrequency seconds, and stops to face the target while attacking it.
class EnemyMovementController : public MovementController {
 public:
  engine::Ref<engine::NavMeshAgent> agent;
  float pathUpdateFrequency = 0.2f;
  float stoppingDistance = 1.5f;
  bool avoidOtherAgents = true;
  int agentPriority = 50;

  // The agent is set up from this component's settings and switched on.
  void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) override;
  // Both flags stay true; only the agent is switched.
  void EnableAllMovementAndRotations(bool enable) override;
  // With a target the body is held still and the path cleared; without one it is let go.
  void OnTargetUpdated(engine::GameObject* target) override;

  bool IsAttackingTarget() const { return static_cast<bool>(targetToLookAtOverride); }
  void EnableAgent(bool enable);
  void StopCurrentMovement();
  void LockMovement();
  void UnlockMovement();
  bool IsPlayerInRange(float range) const;
  // Both points at height 1; the ray does not stop at the target.
  bool HasLineOfSightFromPosition(engine::Vector3 source, engine::Vector3 target) const;
  EntityController* Target() const { return target.Get(); }

  template <class V>
  void Reflect(V& v) {
    MovementController::Reflect(v);
    v("agent", agent);
    v("pathUpdateFrequency", pathUpdateFrequency);
    v("stoppingDistance", stoppingDistance);
    v("avoidOtherAgents", avoidOtherAgents);
    v("agentPriority", agentPriority);
  }

 protected:
  void Awake() override;
  void HandleMovementAndRotation() override;

 private:
  void UpdatePath();
  // The nearest candidate that is in sight or reachable by a complete path ending in sight of it.
  bool TryGetClosestNavigableTarget(EntityController*& chosen, engine::Transform*& attackPosition);
  bool HasLineOfSight(const engine::Vector3& source, const engine::Vector3& target) const;
  bool AgentReady() const;

  float pathUpdateTimer = 0.0f;
  engine::Ref<engine::Rigidbody> cachedRigidbody;
  engine::Ref<EntityController> target;
  engine::Ref<engine::Transform> targetAttackPosition;
  engine::NavMeshPath path;
};

}  // namespace game
