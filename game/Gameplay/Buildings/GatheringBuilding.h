#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/Gameplay/Buildings/PurchasableBuilding.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/IGatheringBuilding.h"
#include "game/SaveSystem/GatheringBuildingSaveData.h"
#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/GatheringBuildingStats.h"

namespace game {

class EntityManager;
class GatheringService;
class IGathererFactory;
class IGatheringBuildingStatsFactory;

// A building that keeps as many gatherer workers as its GathererCount stat says, all depositing into its
// storage. Bought and levelled in zones; every purchase and level bought adjusts the workers.
class GatheringBuilding
    : public PurchasableBuilding<GatheringBuildingStats, BaseGatheringBuildingStatsSO, GatheringBuildingSaveData>,
      public IGatheringBuilding {
 public:
  // Editor field: the storage its workers use.
  engine::Ref<ResourceStorage> storage;

  void Inject(engine::Resolver& resolver) override;

  // Phase 1: the stats at level 0 and the storage's wallet.
  void Initialize() override;
  // Phase 2: the workers for the level, or hidden while it waits to be bought.
  void RefreshAfterDataLoad() override;
  // Adds workers up to the count, numbered on from the last, or removes the newest ones above it.
  void InitializeForCurrentUpgrades() override;

  // Its live workers, oldest first.
  std::vector<GatheringService*> Gatherers() const;

  template <class V>
  void Reflect(V& v) {
    PurchasableBuilding::Reflect(v);
    v("storage", storage);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
  std::vector<GatheringBuildingSaveData>& Records(ActiveRunData& run) const override {
    return run.GatheringBuildingStats;
  }

 private:
  IGatheringBuildingStatsFactory* statsFactory = nullptr;
  IGathererFactory* gathererFactory = nullptr;
  EntityManager* entityManager = nullptr;
  std::vector<engine::Ref<GatheringService>> gatherers;
};

}  // namespace game
