#pragma once

#include "game/Gameplay/Gathering/Nodes/GatheringSpotAction.h"

namespace game {

// Frees the spot when this worker holds it and clears the variable when the spot was held by anyone; always
// succeeds.
class UnreserveGatheringSpotAction final : public GatheringSpotAction {
 public:
  static constexpr const char* kDisplayName = "UnreserveGatheringSpotAction";
  static constexpr const char* kStory = "[GatheringService] unreserves [GatheringSpot]";
  static constexpr const char* kCategory = "Action/Gathering";

 protected:
  Status OnUpdate() override;
};

}  // namespace game
