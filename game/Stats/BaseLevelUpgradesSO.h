#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/IHasLevel.h"

namespace game {

// A level table: rows in any order, several rows may share a level. Level 0 is the base values, so rows of
// level 0 or below are never applied and never raise the maximum level.
template <class T>
class BaseLevelUpgradesSO : public engine::Asset {
  static_assert(std::is_base_of_v<IHasLevel, T>, "level rows implement IHasLevel");

 public:
  using Row = T;

  std::vector<T> levelUpgrades;

  const std::vector<T>& LevelUpgrades() const { return levelUpgrades; }

  // A new list of the rows of that level, in table order.
  std::vector<T> GetUpgradesForLevel(int level) const {
    std::vector<T> rows;
    for (const T& row : levelUpgrades) {
      if (row.Level() == level) rows.push_back(row);
    }
    return rows;
  }

  // The highest row level, starting from 0.
  int GetMaxLevel() const {
    int maxLevel = 0;
    for (const T& row : levelUpgrades) maxLevel = std::max(maxLevel, row.Level());
    return maxLevel;
  }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("levelUpgrades", levelUpgrades);
  }
};

// The same two questions of an asset that may be missing (a level table, or a base-stats asset over one): no
// rows and level 0 without it. Base-stats assets answer them for their table field with these.
template <class Levelled>
auto UpgradesForLevelOf(const engine::AssetRef<Levelled>& levelled, int level) {
  using Rows = decltype(levelled->GetUpgradesForLevel(level));
  return levelled ? levelled->GetUpgradesForLevel(level) : Rows{};
}

template <class Levelled>
int MaxLevelOf(const engine::AssetRef<Levelled>& levelled) {
  return levelled ? levelled->GetMaxLevel() : 0;
}

}  // namespace game
