#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

// What every building's base-stats asset has: a purchase price and a level table (TTable, a
// BaseLevelUpgradesSO). A building asset adds its own fields and reflects these two after them.
template <class TTable>
class BaseBuildingStatsSO : public engine::Asset {
 public:
  using Row = typename TTable::Row;

  ResourcePrice purchaseCost;
  engine::AssetRef<TTable> levelUpgrades;

  const engine::AssetRef<TTable>& LevelUpgrades() const { return levelUpgrades; }
  const ResourcePrice& GetPurchaseCost() const { return purchaseCost; }
  // The level table's rows of that level; empty without a table.
  std::vector<Row> GetUpgradesForLevel(int level) const { return UpgradesForLevelOf(levelUpgrades, level); }
  // The level table's maximum level; 0 without a table.
  int GetMaxLevel() const { return MaxLevelOf(levelUpgrades); }

 protected:
  template <class V>
  void ReflectPriceAndLevels(V& v) {
    v("purchaseCost", purchaseCost);
    v("levelUpgrades", levelUpgrades);
  }
};

}  // namespace game
