/*
 * Connects the player entity to the level's registry, to the action arbiter and to the active
 * run's save data. The registry learns of the player in Awake and is told null on death.
 * Experience gains lead into TryLevelUp, while Save and Load carry level and experience through
 * one record.
 */
#include "game/Characters/PlayerController.h"

#include <memory>

#include "engine/di/Resolver.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/IPriorityAction.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/PlayerSaveData.h"

namespace game {

void PlayerController::Inject(engine::Resolver& resolver) {
  EntityController::Inject(resolver);
  IEntityRegistry* registry = resolver.TryResolve<IEntityRegistry>();
  if (resolver.isChecking()) return;
  entityManager = registry;
}

void PlayerController::Awake() {
  EntityController::Awake();
  // Injection has to come before Awake: this is the one place that registers the player, so a
  // registry that arrives later would not hear of it.
  if (entityManager != nullptr) entityManager->SetPlayer(this);
}

void PlayerController::InitializeControllers() {
  EntityController::InitializeControllers();
  if (pickupController) pickupController->Initialize(GetBaseCharacterStats());
  // Repair and gathering sit above the characters; they are reached through the action contract. Gathering
  // may sit on a child with its own trigger volume.
  auto* attacks = GetComponent<PlayerAttackController>();
  for (IPriorityAction* action : GetComponentsInChildren<IPriorityAction>(true)) {
    // The attack controller is a priority action too and can turn up in this search. It is left
    // out here so that it gets the arbiter only under the attackController condition below.
    if (action != attacks) action->SetActionPriorityController(actionPriorityController.Get());
  }
  if (attackController && attacks != nullptr) attacks->SetActionPriorityController(actionPriorityController.Get());
}

void PlayerController::TryLevelUp() {
  const std::shared_ptr<CharacterStats>& stats = Stats();
  if (!stats) return;
  // Both conditions are read anew after each level, so the loop ends at the first level the
  // experience does not reach or when no further level exists.
  while (stats->HasLevelUp() && stats->CurrentExperience() >= stats->GetLevelUpRequiredExperience()) {
    stats->LevelUp();
  }
}

void PlayerController::OnDeath() {
  EntityController::OnDeath();
  if (entityManager != nullptr) entityManager->SetPlayer(nullptr);
}

void PlayerController::Save(GameData& gameData) {
  if (!gameData.ActiveRunData || !Stats()) return;
  gameData.ActiveRunData->PlayerStats =
      std::make_shared<PlayerSaveData>(Stats()->Level(), Stats()->CurrentExperience());
}

void PlayerController::Load(GameData& gameData) {
  if (!gameData.ActiveRunData || !gameData.ActiveRunData->PlayerStats || !Stats()) return;
  const PlayerSaveData& saved = *gameData.ActiveRunData->PlayerStats;
  // Never past the level table's maximum.
  Stats()->InitializeWithLevelAndExperience(saved.currentLevel, saved.currentExperience);
}

}  // namespace game
