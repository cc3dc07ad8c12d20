#pragma once

#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/ResourceGenerationBuildingLevelUpgrade.h"

namespace game {

// The level table of a resource-generation building.
class ResourceGenerationBuildingLevelUpgradesSO final
    : public BaseLevelUpgradesSO<ResourceGenerationBuildingLevelUpgrade> {};

}  // namespace game
