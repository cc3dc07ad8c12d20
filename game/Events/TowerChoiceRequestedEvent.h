#pragma once

#include "engine/core/Ref.h"
#include "game/Gameplay/PurchaseChoiceBuildingZone.h"

namespace game {

struct TowerChoiceRequestedEvent {
  // The zone that asks for a tower to be chosen.
  engine::Ref<game::PurchaseChoiceBuildingZone> PurchaseChoiceBuildingZone;
};

}  // namespace game
