/*
 * Picks an enemy's target by returning at the first rule that applies, so each call hands exactly
 * one candidate to AddAttackTargetInfo.
 */
#include "game/Characters/EnemyAttackController.h"

#include "game/Characters/EntityController.h"
#include "game/Characters/IEnemyZone.h"
#include "game/Characters/IEntityRegistry.h"

namespace game {

void EnemyAttackController::GetAttackTargetsInfo() {
  EntityController* forced = nullptr;
  if (TryGetTargetOverride(forced)) return AddAttackTargetInfo(forced);
  EntityController* player = entityManager != nullptr ? entityManager->GetPlayer() : nullptr;
  const IEnemyZone* grounds = entityManager != nullptr ? entityManager->GetStrongholdEnemyDetector() : nullptr;
  if (grounds != nullptr && grounds->IsInZone(gameObject())) return AddAttackTargetInfo(player);
  if (gateTarget && gateTarget->IsTargettable()) return AddAttackTargetInfo(gateTarget.Get());
  // Also the way out without a registry when the gate is unset or not targettable; player is then
  // null.
  AddAttackTargetInfo(player);
}

}  // namespace game
