/*
 * Gives the stronghold's level table the same two level questions as the other base-stats assets,
 * so the shared level rules can work on it. Without a table there are no rows and the maximum
 * level is 0.
 */
#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/StrongholdLevelUpgradesSO.h"

namespace game {

// The stronghold's level table; it has no purchase price.
class BaseStrongholdStats : public engine::Asset {
 public:
  engine::AssetRef<StrongholdLevelUpgradesSO> baseLevelUpgrades;

  const engine::AssetRef<StrongholdLevelUpgradesSO>& BaseLevelUpgrades() const { return baseLevelUpgrades; }
  // Returns copies, so changing the result leaves the table untouched.
  std::vector<StrongholdLevelUpgrade> GetUpgradesForLevel(int level) const {
    return UpgradesForLevelOf(baseLevelUpgrades, level);
  }
  int GetMaxLevel() const { return MaxLevelOf(baseLevelUpgrades); }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("baseLevelUpgrades", baseLevelUpgrades);
  }
};

}  // namespace game
