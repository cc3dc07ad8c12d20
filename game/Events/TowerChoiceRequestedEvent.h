#pragma once

#include "engine/core/Ref.h"

namespace game {

// Owned by Gameplay, which sits above the channels.
class PurchaseChoiceBuildingZone;

struct TowerChoiceRequestedEvent {
  // The zone that asks for a tower to be chosen.
  engine::Ref<game::PurchaseChoiceBuildingZone> PurchaseChoiceBuildingZone;
};

}  // namespace game
