#pragma once

#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/CharacterLevelUpgrade.h"

namespace game {

// The level table of a character, tower or unit.
class CharacterLevelUpgradesSO final : public BaseLevelUpgradesSO<CharacterLevelUpgrade> {};

}  // namespace game
