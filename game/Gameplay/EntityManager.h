#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyTargetGrid.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/IGatheringBuilding.h"
#include "game/Gameplay/IResourceGenerationBuilding.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Generic/Manager.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"

namespace game {

// The level's registry of the living enemies, the player, the player's units and towers, the economy
// buildings and the stronghold; it also drives their two-phase start. Plain lists, no spatial queries.
class EntityManager : public Manager, public IEntityRegistry {
 public:
  engine::Event<> onEnemyDied;
  engine::Event<> onEnemySpawned;
  engine::Event<> onPlayerDied;
  engine::Event<> onPlayerSpawned;

  // The living enemies in spawn order.
  std::vector<EnemyController*> GetEnemies() const;
  std::vector<EntityController*> GetEnemyEntities() const override;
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
  std::vector<IGatheringBuilding*> GetGatheringBuildings() const;
  std::vector<IResourceGenerationBuilding*> GetResourceGenerationBuildings() const;
  // Appended unless present.
  void AddGatheringBuilding(IGatheringBuilding* building);
  void RemoveGatheringBuilding(IGatheringBuilding* building);
  void AddResourceGenerationBuilding(IResourceGenerationBuilding* building);
  void RemoveResourceGenerationBuilding(IResourceGenerationBuilding* building);

  // The stronghold is a component taking part in the two-phase start; it hands over its enemy detector.
  ITwoPhaseInitializable* GetStronghold() const { return stronghold.Get(); }
  void SetStronghold(ITwoPhaseInitializable* value, MultiZoneEnemyDetector* enemyDetector = nullptr);
  // The stronghold's enemy detector, while the stronghold is there.
  const IEnemyZone* GetStrongholdEnemyDetector() const override;
  EnemyTargetGrid* GetEnemyTargetGrid() override { return &enemyTargetGrid; }

  // Rebuilds the player-side lists from the loaded scenes, inactive objects included.
  void FindAndRegisterAllEntities();
  // Phase 1: every unit, gathering building and generation building, then the stronghold when there is one.
  void InitializeAllBuildings();
  // Phase 2: the same in the same order; without a stronghold, an error naming the level.
  void RefreshAllBuildingsAfterDataLoad();

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 private:
  std::vector<engine::Ref<EnemyController>> enemies;
  engine::Ref<PlayerController> player;
  std::vector<engine::Ref<EntityController>> playerUnitsAndStructures;
  std::vector<engine::Ref<IGatheringBuilding>> GatheringBuildings;
  std::vector<engine::Ref<IResourceGenerationBuilding>> resourceGenerationBuildings;
  engine::Ref<ITwoPhaseInitializable> stronghold;
  engine::Ref<MultiZoneEnemyDetector> strongholdEnemyDetector;
  EnemyTargetGrid enemyTargetGrid;
};

}  // namespace game
