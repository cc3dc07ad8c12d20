#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Stats/IHasLevel.h"

namespace game {

// A level table: rows in any order, several rows may share a level. Level 0 is the base values, so rows of
// level 0 or below are never applied and never raise the maximum level.
template <class T>
class BaseLevelUpgradesSO : public engine::Asset {
  static_assert(std::is_base_of_v<IHasLevel, T>, "level rows implement IHasLevel");

 public:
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

}  // namespace game
