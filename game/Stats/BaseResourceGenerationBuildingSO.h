#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"
#include "game/Stats/ResourceGenerationBuildingLevelUpgradesSO.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

class BaseResourceGenerationBuildingSO : public engine::Asset {
 public:
  // Base of the ResourcesOnWaveEnd query: units paid into the run wallet when a wave ends.
  int resourceOnWaveEndAmount = 0;
  engine::AssetRef<ResourceId> resourceOnWaveEndId;
  ResourcePrice purchaseCost;
  engine::AssetRef<ResourceGenerationBuildingLevelUpgradesSO> levelUpgrades;

  int ResourceOnWaveEndAmount() const { return resourceOnWaveEndAmount; }
  const engine::AssetRef<ResourceId>& ResourceOnWaveEndId() const { return resourceOnWaveEndId; }
  const engine::AssetRef<ResourceGenerationBuildingLevelUpgradesSO>& LevelUpgrades() const { return levelUpgrades; }
  const ResourcePrice& GetPurchaseCost() const { return purchaseCost; }
  std::vector<ResourceGenerationBuildingLevelUpgrade> GetUpgradesForLevel(int level) const {
    return levelUpgrades ? levelUpgrades->GetUpgradesForLevel(level)
                         : std::vector<ResourceGenerationBuildingLevelUpgrade>{};
  }
  int GetMaxLevel() const { return levelUpgrades ? levelUpgrades->GetMaxLevel() : 0; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("resourceOnWaveEndAmount", resourceOnWaveEndAmount);
    v("resourceOnWaveEndId", resourceOnWaveEndId);
    v("purchaseCost", purchaseCost);
    v("levelUpgrades", levelUpgrades);
  }
};

}  // namespace game
