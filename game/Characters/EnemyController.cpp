/*
 * Ties the base character's start and death to the level's registry; with no registry injected,
 * the enemy still starts and dies but is not listed and grants no experience.
 */
#include "game/Characters/EnemyController.h"

#include "engine/di/Resolver.h"
#include "game/Characters/IEntityRegistry.h"

namespace game {

void EnemyController::Inject(engine::Resolver& resolver) {
  EntityController::Inject(resolver);
  IEntityRegistry* registry = resolver.TryResolve<IEntityRegistry>();
  if (resolver.isChecking()) return;
  entityManager = registry;
}

void EnemyController::Initialize(engine::Component* location) {
  Initialize();
  spawnLocation = location;
  if (entityManager != nullptr) entityManager->AddEnemyToList(this);
}

void EnemyController::OnDeath() {
  // The base grants experience and raises the death event first, so listeners run before the enemy
  // leaves the list.
  EntityController::OnDeath();
  if (entityManager != nullptr) entityManager->RemoveEnemyFromList(this);
}

void EnemyController::GrantExperience() {
  if (entityManager == nullptr || !GetBaseCharacterStats()) return;
  EntityController* player = entityManager->GetPlayer();
  if (player == nullptr || !player->Stats()) return;
  player->Stats()->AddExperience(GetBaseCharacterStats()->ExperienceValue());
}

}  // namespace game
