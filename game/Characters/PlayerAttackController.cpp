/*
 * Supplies the base attack logic with enemy candidates and, when an arbiter is set, makes
 * attacking wait for its consent. Candidates come from the registry's whole list or from its grid
 * within a reach. The grid route collects into a reused buffer first and returns false with
 * nothing added when it cannot answer, which leaves the whole list as the other source.
 */
#include "game/Characters/PlayerAttackController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IEntityRegistry.h"

namespace game {

void PlayerAttackController::SetActionPriorityController(ActionPriorityController* controller) {
  actionPriorityController = controller;
}

bool PlayerAttackController::CanAttack() {
  if (!AttackController::CanAttack()) return false;
  return !actionPriorityController || actionPriorityController->CanStartAction(ActionType::Attack);
}

void PlayerAttackController::StartAttacking() {
  // The arbiter is asked before any base state changes, so a refusal leaves the attack unstarted.
  // It receives StopAttacking as the way to end the action from its side.
  if (actionPriorityController &&
      !actionPriorityController->TryStartAction(ActionType::Attack, [this] { StopAttacking(); })) {
    return;
  }
  AttackController::StartAttacking();
}

void PlayerAttackController::StopAttacking() {
  AttackController::StopAttacking();
  SetMainTarget(nullptr);
  if (actionPriorityController) actionPriorityController->StopAction(ActionType::Attack);
}

void PlayerAttackController::GetAttackTargetsInfo() {
  if (entityManager == nullptr) return;
  for (EntityController* enemy : entityManager->GetEnemyEntities()) {
    if (enemy != nullptr && enemy->IsTargettable()) AddAttackTargetInfo(enemy);
  }
}

bool PlayerAttackController::GetAttackTargetsInfoWithin(float reach) {
  EnemyTargetGrid* grid = entityManager != nullptr ? entityManager->GetEnemyTargetGrid() : nullptr;
  if (grid == nullptr) return false;
  const engine::Vector3 origin = CachedOrigin();
  nearby.clear();
  bool measured = true;
  // The grid only narrows the search; life, targettability and distance are checked again per
  // point. With a reach of 5, a point at exactly 5 is kept and one at 5.1 is dropped.
  const bool answered =
      grid->ForEachNear(world().time().frameCount, origin, reach, [&](const EnemyTargetGrid::Slot& slot) {
        EntityController* enemy = slot.enemy.Get();
        if (enemy == nullptr || !enemy->IsTargettable()) return;
        for (std::size_t k = 0; k < slot.points.size(); ++k) {
          engine::Transform* point = slot.points[k].Get();
          if (point == nullptr) continue;
          const engine::Vector3 at = point->position();
          const float distance = glm::distance(origin, at);
          // Where a distance is not a number, only the whole list sorts as it always did.
          measured = measured && !std::isnan(distance);
          if (distance <= reach) nearby.push_back({&slot, k, at, distance});
        }
      });
  if (!answered || !measured) {
    nearby.clear();
    return false;
  }
  // Sorting makes the result independent of the order in which the grid visits its slots: (order
  // 2, point 0), (1, 1), (1, 0) become (1, 0), (1, 1), (2, 0).
  std::sort(nearby.begin(), nearby.end(), [](const Nearby& a, const Nearby& b) {
    return a.slot->order != b.slot->order ? a.slot->order < b.slot->order : a.point < b.point;
  });
  for (const Nearby& n : nearby) AddAttackTargetInfo(n.slot->enemy, n.slot->points[n.point], n.at, n.distance);
  return true;
}

}  // namespace game
