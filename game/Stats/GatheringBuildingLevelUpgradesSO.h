#pragma once

#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/GatheringBuildingLevelUpgrade.h"

namespace game {

// The level table of a gathering building.
class GatheringBuildingLevelUpgradesSO final : public BaseLevelUpgradesSO<GatheringBuildingLevelUpgrade> {};

}  // namespace game
