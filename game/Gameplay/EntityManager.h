#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/PlayerController.h"
#include "game/Generic/Manager.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"

namespace game {

// The level's registry of the living enemies, the player, the player's units and towers, and the stronghold;
// it also drives the two-phase start of the units and the stronghold. Plain lists, no spatial queries.
class EntityManager : public Manager, public IEntityRegistry {
 public:
  engine::Event<> onEnemyDied;
  engine::Event<> onEnemySpawned;
  engine::Event<> onPlayerDied;
  engine::Event<> onPlayerSpawned;

  // The living enemies in spawn order.
  std::vector<EnemyController*> GetEnemies() const override;
  PlayerController* GetPlayer() const override { return player.Get(); }
  // Raises onPlayerDied for null, else onPlayerSpawned.
  void SetPlayer(PlayerController* playerController) override;
  // No duplicate test.
  void AddEnemyToList(EnemyController* enemyController) override;
  // Removes the first occurrence; onEnemyDied either way.
  void RemoveEnemyFromList(EnemyController* enemyController) override;
  void AddPlayerUnitOrStructure(EntityController* controller) override;
  void RemovePlayerUnitOrStructure(EntityController* controller) override;
  std::vector<EntityController*> GetPlayerStructures() const;

  // The stronghold is a component taking part in the two-phase start.
  ITwoPhaseInitializable* GetStronghold() const { return stronghold.Get(); }
  void SetStronghold(ITwoPhaseInitializable* value) { stronghold = value; }
  // The MultiZoneEnemyDetector on the stronghold's object or below it.
  const IEnemyZone* GetStrongholdEnemyDetector() const override;

  // Rebuilds the player-side lists from the loaded scenes, inactive objects included.
  void FindAndRegisterAllEntities();
  // Phase 1: every unit, then the stronghold when there is one.
  void InitializeAllBuildings();
  // Phase 2: every unit, then the stronghold; without one, an error naming the level.
  void RefreshAllBuildingsAfterDataLoad();

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 private:
  std::vector<engine::Ref<EnemyController>> enemies;
  engine::Ref<PlayerController> player;
  std::vector<engine::Ref<EntityController>> playerUnitsAndStructures;
  engine::Ref<ITwoPhaseInitializable> stronghold;
};

}  // namespace game
