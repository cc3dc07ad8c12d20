/*
 * Binds the generic level row to resource-generation upgrades, inheriting its load-time refusal of
 * a missing asset.
 */
#pragma once

#include "game/Stats/ResourceGenerationBuildingUpgradeSO.h"
#include "game/Stats/StatLevelUpgrade.h"

namespace game {

class ResourceGenerationBuildingLevelUpgrade : public StatLevelUpgrade<ResourceGenerationBuildingUpgradeSO> {};

}  // namespace game
