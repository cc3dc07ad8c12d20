#pragma once

#include "game/Stats/BaseLevelUpgrade.h"

namespace game {

// A stronghold level is a level number and a price.
class StrongholdLevelUpgrade : public BaseLevelUpgrade {};

}  // namespace game
