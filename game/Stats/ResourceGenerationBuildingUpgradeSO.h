#pragma once

#include "game/Stats/BaseStatUpgradeSO.h"
#include "game/Stats/ResourceGenerationBuildingStatUpgrade.h"

namespace game {

// The stat upgrades granted at one level of a resource-generation building.
class ResourceGenerationBuildingUpgradeSO : public BaseStatUpgradeSO<ResourceGenerationBuildingStatUpgrade> {};

}  // namespace game
