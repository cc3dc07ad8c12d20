#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"
#include "game/Stats/ResourceGenerationBuildingStatUpgrade.h"

namespace game {

class ResourceGenerationBuildingStats;

// The stat upgrades granted at one level of a resource-generation building.
class ResourceGenerationBuildingUpgradeSO : public engine::Asset {
 public:
  std::vector<ResourceGenerationBuildingStatUpgrade> upgrades;

  void ApplyStatToCharacter(ResourceGenerationBuildingStats& resourceGenerationBuildingStats,
                            IStatModifierFactory<ResourceGenerationBuildingStatType>& factory) const;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("upgrades", upgrades);
  }
};

}  // namespace game
