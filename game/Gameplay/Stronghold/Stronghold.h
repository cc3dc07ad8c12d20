#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/IDamageable.h"
#include "game/Events/WaveStartedEvent.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/IPlayerSpawnPoint.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"
#include "game/Gameplay/Stronghold/StrongholdSectionVisual.h"
#include "game/Gameplay/Stronghold/StrongholdStructure.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/StrongholdStats.h"

namespace game {

class EntityManager;
class IStrongholdStatsFactory;
class ResourceManager;
class WaveManager;
class WaveStartedEventChannel;

// The player's base in a level: its level, the structures that follow that level, the sections bought with
// resources, the player's spawn point and the enemy detector around it. Takes part in the two-phase level
// start and in saving the active run.
class Stronghold : public engine::Component,
                   public IDataPersistence,
                   public ITwoPhaseInitializable,
                   public IPlayerSpawnPoint {
 public:
  // Editor fields.
  engine::Ref<PersistentID> persistentId;
  engine::AssetRef<BaseStrongholdStats> baseStats;
  std::vector<engine::Ref<StrongholdStructure>> structures;
  std::vector<engine::Ref<GatherableResourceGroup>> gatherableResourceGroups;
  engine::Ref<MultiZoneEnemyDetector> enemyDetector;
  engine::Ref<engine::Transform> playerSpawnLocation;
  std::vector<engine::Ref<StrongholdSection>> sections;
  // The objects whose visibility follows the purchased sections.
  std::vector<engine::Ref<StrongholdSectionVisual>> sectionVisuals;
  bool respawnAndHealStructuresOnWaveStart = false;
  bool respawnAndHealStructuresOnWaveEnd = false;

  std::shared_ptr<StrongholdStats> Stats;

  void Inject(engine::Resolver& resolver) override;

  const engine::AssetRef<BaseStrongholdStats>& BaseStats() const { return baseStats; }
  MultiZoneEnemyDetector* EnemyDetector() const { return enemyDetector.Get(); }
  const std::vector<engine::Ref<IDamageable>>& Damageables() const { return damageables; }

  // Phase 1: the structures' damageables, a fresh level-0 holder that refreshes the structures on each
  // level-up.
  void Initialize() override;
  // Phase 2: the structures for the current level.
  void RefreshAfterDataLoad() override;
  // Shares the live stats holder with the record and writes a new section record.
  void Save(GameData& gameData) override;
  // The saved level and purchased flags, then every visual refreshed.
  void Load(GameData& gameData) override;

  engine::Transform* GetPlayerSpawnPosition() const override { return playerSpawnLocation.Get(); }
  // Pays the section's cost from the run wallet; false (nothing changed) when it cannot be paid.
  bool TryPurchaseSection(StrongholdSection& sectionToPurchase);
  // Respawns and fully heals every structure, then applies the current level to them again so that a
  // respawned structure outside its level range does not stay.
  void HealAndRespawnAllStructures();
  void RefreshStructures(int level);
  // The purchased sections in list order; section visibility rules read them.
  std::vector<StrongholdSection*> PurchasedSections() const;
  // Hands every section visual, in list order, the purchased sections.
  void RefreshSectionVisuals();
  void RefreshVisuals();
  void OnLevelUp(int newLevel);
  void OnWaveStarted(const WaveStartedEvent& data);
  void OnWaveEnded();

  // Editor command: every StrongholdStructure on this object and below, inactive ones included.
  void PopulateStructureList();
  // Editor command: every StrongholdSectionVisual on this object and below, inactive ones included.
  void PopulateSectionVisualsList();

  template <class V>
  void Reflect(V& v) {
    v("persistentId", persistentId);
    v("baseStats", baseStats);
    v("structures", structures);
    v("gatherableResourceGroups", gatherableResourceGroups);
    v("enemyDetector", enemyDetector);
    v("playerSpawnLocation", playerSpawnLocation);
    v("sections", sections);
    v("sectionVisuals", sectionVisuals);
    v("respawnAndHealStructuresOnWaveStart", respawnAndHealStructuresOnWaveStart);
    v("respawnAndHealStructuresOnWaveEnd", respawnAndHealStructuresOnWaveEnd);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<IDamageable>> damageables;
  IStrongholdStatsFactory* strongholdStatsFactory = nullptr;
  WaveStartedEventChannel* waveStartedEventChannel = nullptr;
  WaveManager* waveManager = nullptr;
  EntityManager* entityManager = nullptr;
  ResourceManager* resourceManager = nullptr;
};

}  // namespace game
