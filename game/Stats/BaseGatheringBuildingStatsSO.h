#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/GatheringBuildingLevelUpgradesSO.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

class BaseGatheringBuildingStatsSO : public engine::Asset {
 public:
  // Base of the GathererCount query: the workers the building keeps.
  int gathererCount = 1;
  ResourcePrice purchaseCost;
  engine::AssetRef<GatheringBuildingLevelUpgradesSO> levelUpgrades;

  int GathererCount() const { return gathererCount; }
  const engine::AssetRef<GatheringBuildingLevelUpgradesSO>& LevelUpgrades() const { return levelUpgrades; }
  const ResourcePrice& GetPurchaseCost() const { return purchaseCost; }
  std::vector<GatheringBuildingLevelUpgrade> GetUpgradesForLevel(int level) const {
    return levelUpgrades ? levelUpgrades->GetUpgradesForLevel(level) : std::vector<GatheringBuildingLevelUpgrade>{};
  }
  int GetMaxLevel() const { return levelUpgrades ? levelUpgrades->GetMaxLevel() : 0; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("gathererCount", gathererCount);
    v("purchaseCost", purchaseCost);
    v("levelUpgrades", levelUpgrades);
  }
};

}  // namespace game
