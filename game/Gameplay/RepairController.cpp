/*
 * Decides when the character repairs and keeps its animation, its attacking and the action arbiter
 * in step with that. A zone reports entry and exit, and Update checks the conditions again on
 * later frames. Starts and stops both end in SetIsRepairing. The healing itself is done by the
 * zone, which reads IsRepairing and the repair rate from here.
 */
#include "game/Gameplay/RepairController.h"

#include "engine/di/Resolver.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Stats/CharacterStats.h"

namespace game {

void RepairController::Inject(engine::Resolver& resolver) {
  EntityManager* entities = resolver.TryResolve<EntityManager>();
  if (resolver.isChecking()) return;
  entityManager = entities;
}

void RepairController::Awake() {
  animationController = GetComponent<CharacterAnimationController>();
  attackController = GetComponent<AttackController>();
}

void RepairController::Initialize(std::shared_ptr<CharacterStats> newStats, EntityController* /*owner*/) {
  stats = std::move(newStats);
}

bool RepairController::IsRepairPercentageBased() const {
  return stats && stats->BaseStats() && stats->BaseStats()->IsRepairPercentageBased();
}

float RepairController::RepairPerSecond() const {
  return stats && stats->BaseStats() ? stats->BaseStats()->RepairAmountPerSecond() : 0.0f;
}

void RepairController::RepairZoneEntered(RepairZone& zone) {
  // The latest zone entered wins. If a repair is already running, it carries on with the new
  // zone's structure, because TryStartRepairing returns early.
  currentZone = &zone;
  isInRepairZone = true;
  TryStartRepairing();
}

void RepairController::RepairZoneExited(RepairZone& zone) {
  if (currentZone.Get() != &zone) return;
  currentZone.Reset();
  isInRepairZone = false;
  StopRepairing();
}

void RepairController::SetActionPriorityController(ActionPriorityController* controller) {
  actionPriorityController = controller;
}

bool RepairController::CanRepair() const {
  if (!isInRepairZone || !canRepair || !currentZone) return false;
  const BaseHealthController* target = currentZone->Target();
  // Full health fails the check, which is how a finished repair ends in Update.
  if (target == nullptr || target->IsMaxHealth()) return false;
  const auto* stronghold =
      entityManager != nullptr ? dynamic_cast<Stronghold*>(entityManager->GetStronghold()) : nullptr;
  const MultiZoneEnemyDetector* grounds = stronghold != nullptr ? stronghold->EnemyDetector() : nullptr;
  // With no entity manager, stronghold or detector there is nothing to report enemies, and the
  // repair is not blocked.
  if (grounds != nullptr && grounds->HasEnemies()) return false;
  return !actionPriorityController || actionPriorityController->CanStartAction(ActionType::Repair);
}

void RepairController::TryStartRepairing() {
  // Asking the arbiter again for a running action would stop and restart it.
  if (isRepairing || !CanRepair()) return;
  // The arbiter must accept the action before any state changes, so a refusal leaves animation and
  // attacking untouched. StopRepairing is handed over as its callback.
  if (actionPriorityController &&
      !actionPriorityController->TryStartAction(ActionType::Repair, [this] { StopRepairing(); })) {
    return;
  }
  SetIsRepairing(true);
}

void RepairController::StopRepairing() {
  if (!isRepairing) return;
  // The flag is cleared before the arbiter is told, so a call back into StopRepairing returns at
  // the guard above instead of recursing.
  SetIsRepairing(false);
  if (actionPriorityController) actionPriorityController->StopAction(ActionType::Repair);
}

void RepairController::SetIsRepairing(bool value) {
  // Set before the events are raised, so listeners that read IsRepairing see the new value.
  isRepairing = value;
  if (animationController) animationController->SetIsRepairing(value);
  if (value) {
    OnRepairingStarted.Invoke();
  } else {
    OnRepairingStopped.Invoke();
  }
  if (attackController) attackController->AllowAttacking(!value);
}

void RepairController::Update() {
  // A zone or structure that is gone ends the repair, so attacking is not left switched off.
  if (!currentZone || currentZone->Target() == nullptr) {
    StopRepairing();
    return;
  }
  if (!isRepairing) {
    if (CanRepair()) TryStartRepairing();
    // A refused start is tried again on the next frame while the conditions hold.
    if (!isRepairing) return;
  }
  if (!CanRepair()) StopRepairing();
}

}  // namespace game
