#pragma once

#include "engine/core/Component.h"

namespace game {

// Purchase zone whose completed purchase asks the player to choose a tower.
class PurchaseChoiceBuildingZone : public engine::Component {};

}  // namespace game
