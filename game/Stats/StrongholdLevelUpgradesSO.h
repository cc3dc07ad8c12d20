#pragma once

#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/StrongholdLevelUpgrade.h"

namespace game {

// The level table of a stronghold.
class StrongholdLevelUpgradesSO final : public BaseLevelUpgradesSO<StrongholdLevelUpgrade> {};

}  // namespace game
