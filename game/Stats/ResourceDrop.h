#pragma once

#include "game/Stats/ResourceQuantity.h"

namespace game {

// One loot line of a character's base stats, turned into ground drops when the character dies.
struct ResourceDrop : ResourceQuantity {};

}  // namespace game
