/*
 * Turns elapsed time into heals of one structure. Update takes the automatic or the manual path,
 * and both gather time in repairTimer until a tick is due, then pass the amount to TriggerRepair.
 * On the automatic path, damage and departing enemies restart a delay. On the manual path, the
 * trigger callbacks introduce the zone to the player's repairer, whose IsRepairing then gates the
 * healing.
 */
#include "game/Gameplay/RepairZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

void RepairZone::TriggerRepair(float amount) {
  if (!target) return;
  if (target->IsDead()) target->Respawn();
  target->Heal(amount, false);
}

void RepairZone::OnEnable() {
  if (target) {
    target->OnTakeDamage().Add(this, &RepairZone::OnTargetDamaged);
    subscribedTarget = target;
  }
  if (enemyDetector) {
    enemyDetector->OnEnemyExited.Add(this, &RepairZone::OnEnemyExited);
    subscribedDetector = enemyDetector;
  }
}

void RepairZone::OnDisable() {
  if (subscribedTarget) subscribedTarget->OnTakeDamage().Remove(this, &RepairZone::OnTargetDamaged);
  if (subscribedDetector) subscribedDetector->OnEnemyExited.Remove(this, &RepairZone::OnEnemyExited);
  subscribedTarget.Reset();
  subscribedDetector.Reset();
  // Disabling counts as leaving, so the repairer does not keep a disabled zone as its current one.
  if (IRepairer* repairer = playerRepairController.Get()) repairer->RepairZoneExited(*this);
}

void RepairZone::Update() {
  // Every zone needs its structure and its detector.
  if (!target || !enemyDetector) return;
  const float deltaTime = world().time().deltaTime;
  if (zoneType == RepairZoneType::Auto) {
    UpdateAutomatic(deltaTime);
  } else {
    UpdateManual(deltaTime);
  }
}

void RepairZone::UpdateAutomatic(float deltaTime) {
  // Enemies also freeze the delay: the countdown resumes from where it stood once they are gone.
  if (enemyDetector->HasEnemies()) return;
  if (repairDelayCountdown > 0.0f) {
    repairDelayCountdown -= deltaTime;
    // The frame that uses up the delay heals nothing; time for the first heal gathers from the
    // next one.
    return;
  }
  if (target->IsMaxHealth()) return;
  repairTimer += deltaTime;
  if (repairTimer < repairTick) return;
  // With a tick of 0.1, a percentage rate of 0.05 and a maximum of 200, the rate is 10 per second.
  // Frames of 0.04 s reach 0.12 on the third, which heals 1.2.
  const float rate = isRepairPercentageBased ? autoRepairPerSecond * target->MaxHealth() : autoRepairPerSecond;
  TriggerRepair(repairTimer * rate);
  repairTimer = 0.0f;
}

// The repairer decides when to repair and stops at full health; the zone only heals while it repairs.
void RepairZone::UpdateManual(float deltaTime) {
  IRepairer* repairer = playerRepairController.Get();
  if (!isPlayerInZone || repairer == nullptr || !repairer->IsRepairing()) {
    // Dropping the gathered time keeps an interrupted repair from adding to the first heal of the
    // next.
    repairTimer = 0.0f;
    return;
  }
  repairTimer += deltaTime;
  if (repairTimer < repairTick) return;
  float amount = repairTimer * repairer->RepairPerSecond();
  if (repairer->IsRepairPercentageBased()) amount *= target->MaxHealth();
  TriggerRepair(amount);
  repairTimer = 0.0f;
}

void RepairZone::OnTargetDamaged() {
  // Each hit sets the full delay again rather than adding to what is left.
  if (zoneType == RepairZoneType::Auto) repairDelayCountdown = repairDelay;
}

void RepairZone::OnEnemyExited(engine::GameObject& /*enemy*/, game::EnemyDetector& detector) {
  if (!detector.HasEnemies()) repairDelayCountdown = repairDelay;
}

void RepairZone::OnTriggerEnter(engine::Collider& other) {
  if (zoneType != RepairZoneType::Manual || !other.gameObject().CompareTag(kPlayerTag)) return;
  isPlayerInZone = true;
  // Kept so that exit and OnDisable notify the repairer that was told of the entry. It is null for
  // a player without one, and the zone then heals nothing.
  playerRepairController = other.gameObject().GetComponent<IRepairer>();
  if (IRepairer* repairer = playerRepairController.Get()) repairer->RepairZoneEntered(*this);
}

void RepairZone::OnTriggerExit(engine::Collider& other) {
  if (zoneType != RepairZoneType::Manual || !other.gameObject().CompareTag(kPlayerTag)) return;
  isPlayerInZone = false;
  if (IRepairer* repairer = playerRepairController.Get()) repairer->RepairZoneExited(*this);
}

}  // namespace game
