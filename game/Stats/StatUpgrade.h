#pragma once

#include "game/Stats/BasicStatUpgrade.h"
#include "game/Stats/StatType.h"

namespace game {

using StatUpgrade = BasicStatUpgrade<StatType, StatType::Damage>;

}  // namespace game
