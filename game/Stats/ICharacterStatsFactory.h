/*
 * Gives the character family its own factory interface, with Create inherited unchanged.
 */
#pragma once

#include "game/Stats/CharacterStats.h"
#include "game/Stats/ILevelledStatsFactory.h"

namespace game {

class ICharacterStatsFactory : public ILevelledStatsFactory<CharacterStats> {};

}  // namespace game
