#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/GatheringBuildingStatUpgrade.h"
#include "game/Stats/IStatModifierFactory.h"

namespace game {

class GatheringBuildingStats;

// The stat upgrades granted at one level of a gathering building.
class GatheringBuildingUpgradeSO : public engine::Asset {
 public:
  std::vector<GatheringBuildingStatUpgrade> upgrades;

  void ApplyStatToCharacter(GatheringBuildingStats& gatheringBuildingStats,
                            IStatModifierFactory<GatheringBuildingStatType>& factory) const;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("upgrades", upgrades);
  }
};

}  // namespace game
