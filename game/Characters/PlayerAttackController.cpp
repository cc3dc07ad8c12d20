#include "game/Characters/PlayerAttackController.h"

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

}  // namespace game
