#pragma once

#include "game/Stats/ResourceQuantity.h"

namespace game {

// A resource kind with an amount, as editor data.
struct ResourceAmount : ResourceQuantity {};

}  // namespace game
