#pragma once

#include "game/Stats/BasicStatUpgrade.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"

namespace game {

using ResourceGenerationBuildingStatUpgrade =
    BasicStatUpgrade<ResourceGenerationBuildingStatType, ResourceGenerationBuildingStatType::ResourcesOnWaveEnd>;

}  // namespace game
