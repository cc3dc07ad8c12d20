#include "game/Characters/PlayerAttackController.h"

#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/EnemyController.h"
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

std::vector<AttackTargetInfo> PlayerAttackController::GetAttackTargetsInfo() {
  std::vector<AttackTargetInfo> out;
  if (entityManager == nullptr) return out;
  for (EnemyController* enemy : entityManager->GetEnemies()) {
    if (enemy == nullptr || !enemy->IsTargettable()) continue;
    std::vector<AttackTargetInfo> points = GetAttackTargetInfo(enemy);
    out.insert(out.end(), points.begin(), points.end());
  }
  return out;
}

}  // namespace game
