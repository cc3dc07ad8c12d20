/*
 * Tracks tagged enemies in a trigger area through enter and exit callbacks and through the death
 * event of those inside. Entering subscribes to the enemy's death; leaving, dying or the
 * detector's own destruction ends that subscription.
 */
#include "game/Gameplay/EnemyDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Characters/EntityController.h"

namespace game {

void EnemyDetector::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& enemy = other.gameObject();
  if (enemy.tag() != kEnemyTag) return;
  // An enemy without an EntityController is still tracked, but has no death event to follow and
  // leaves only through OnTriggerExit.
  if (auto* controller = enemy.GetComponent<EntityController>()) Follow(*controller);
  enemiesInRange.insert(&enemy);
  OnEnemyEntered.Invoke(enemy, *this);
}

void EnemyDetector::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& enemy = other.gameObject();
  if (enemy.tag() != kEnemyTag) return;
  if (auto* controller = enemy.GetComponent<EntityController>()) Unfollow(*controller);
  enemiesInRange.erase(&enemy);
  OnEnemyExited.Invoke(enemy, *this);
}

void EnemyDetector::OnEnemyDeath(EntityController& enemy) {
  // Erased before the event, so a listener that asks HasEnemies or EnemyCount no longer counts the
  // dead enemy.
  enemiesInRange.erase(&enemy.gameObject());
  OnEnemyExited.Invoke(enemy.gameObject(), *this);
  Unfollow(enemy);
}

void EnemyDetector::Follow(EntityController& enemy) {
  enemy.onDeathEvent.Add(this, &EnemyDetector::OnEnemyDeath);
  followed.emplace_back(&enemy);
}

void EnemyDetector::Unfollow(EntityController& enemy) {
  enemy.onDeathEvent.Remove(this, &EnemyDetector::OnEnemyDeath);
  // Drops one entry, to match the one subscription removed above.
  auto found = std::find(followed.begin(), followed.end(), &enemy);
  if (found != followed.end()) followed.erase(found);
}

void EnemyDetector::OnDestroy() {
  for (engine::Ref<EntityController>& enemy : followed) {
    // Enemies already destroyed read as empty references and are skipped.
    if (enemy) enemy->onDeathEvent.Remove(this, &EnemyDetector::OnEnemyDeath);
  }
  followed.clear();
}

}  // namespace game
