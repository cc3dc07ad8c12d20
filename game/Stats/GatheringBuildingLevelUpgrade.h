/*
 * Ties a gathering building's level row to its own upgrade asset type, adding no fields.
 */
#pragma once

#include "game/Stats/GatheringBuildingUpgradeSO.h"
#include "game/Stats/StatLevelUpgrade.h"

namespace game {

class GatheringBuildingLevelUpgrade : public StatLevelUpgrade<GatheringBuildingUpgradeSO> {};

}  // namespace game
