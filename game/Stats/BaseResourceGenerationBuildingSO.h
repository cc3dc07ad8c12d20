#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"
#include "game/Stats/BaseBuildingStatsSO.h"
#include "game/Stats/ResourceGenerationBuildingLevelUpgradesSO.h"

namespace game {

class BaseResourceGenerationBuildingSO : public BaseBuildingStatsSO<ResourceGenerationBuildingLevelUpgradesSO> {
 public:
  // Base of the ResourcesOnWaveEnd query: units paid into the run wallet when a wave ends.
  int resourceOnWaveEndAmount = 0;
  engine::AssetRef<ResourceId> resourceOnWaveEndId;

  int ResourceOnWaveEndAmount() const { return resourceOnWaveEndAmount; }
  const engine::AssetRef<ResourceId>& ResourceOnWaveEndId() const { return resourceOnWaveEndId; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("resourceOnWaveEndAmount", resourceOnWaveEndAmount);
    v("resourceOnWaveEndId", resourceOnWaveEndId);
    ReflectPriceAndLevels(v);
  }
};

}  // namespace game
