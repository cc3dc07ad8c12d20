#pragma once

#include <vector>

#include "game/Gameplay/Buildings/PurchasableBuilding.h"
#include "game/Gameplay/IResourceGenerationBuilding.h"
#include "game/SaveSystem/ResourceGenerationBuildingSaveData.h"
#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/ResourceGenerationBuildingStats.h"

namespace game {

class EntityManager;
class IResourceGenerationBuildingStatsFactory;
class ResourceManager;
class WaveManager;

// A building that pays a fixed amount of one resource into the run wallet whenever a wave ends, while its
// object is enabled: an unbought, hidden one earns nothing.
class ResourceGenerationBuilding
    : public PurchasableBuilding<ResourceGenerationBuildingStats, BaseResourceGenerationBuildingSO,
                                 ResourceGenerationBuildingSaveData>,
      public IResourceGenerationBuilding {
 public:
  // Also makes the stats, so they exist before phase 1.
  void Inject(engine::Resolver& resolver) override;

  void Initialize() override {}
  // Hidden while it waits to be bought.
  void RefreshAfterDataLoad() override;

  void OnWaveEnded();

  template <class V>
  void Reflect(V& v) {
    PurchasableBuilding::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::vector<ResourceGenerationBuildingSaveData>& Records(ActiveRunData& run) const override {
    return run.ResourceGenerationBuildingStats;
  }

 private:
  EntityManager* entityManager = nullptr;
  WaveManager* waveManager = nullptr;
  ResourceManager* resourceManager = nullptr;
};

}  // namespace game
