#pragma once

#include "game/Stats/BaseStatUpgradeSO.h"
#include "game/Stats/GatheringBuildingStatUpgrade.h"

namespace game {

// The stat upgrades granted at one level of a gathering building.
class GatheringBuildingUpgradeSO : public BaseStatUpgradeSO<GatheringBuildingStatUpgrade> {};

}  // namespace game
