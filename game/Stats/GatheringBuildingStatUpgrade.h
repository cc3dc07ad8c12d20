#pragma once

#include "game/Stats/BasicStatUpgrade.h"
#include "game/Stats/GatheringBuildingStatType.h"

namespace game {

using GatheringBuildingStatUpgrade =
    BasicStatUpgrade<GatheringBuildingStatType, GatheringBuildingStatType::GathererCount>;

}  // namespace game
