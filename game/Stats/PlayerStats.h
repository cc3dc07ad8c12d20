#pragma once

#include "game/Stats/BaseCharacterStats.h"

namespace game {

// The asset type of the player character's base stats.
class PlayerStats final : public BaseCharacterStats {};

}  // namespace game
