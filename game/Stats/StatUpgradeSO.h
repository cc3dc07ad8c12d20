#pragma once

#include "game/Stats/BaseStatUpgradeSO.h"
#include "game/Stats/StatUpgrade.h"

namespace game {

// The stat upgrades granted at one level of a character, tower or unit.
class StatUpgradeSO : public BaseStatUpgradeSO<StatUpgrade> {};

}  // namespace game
