#pragma once

#include "game/Gameplay/Gathering/Nodes/GatheringSpotAction.h"

namespace game {

// The worker takes the spot; fails when there is no spot or it is already held, by any worker.
class ReserveGatheringSpotAction final : public GatheringSpotAction {
 public:
  static constexpr const char* kDisplayName = "ReserveGatheringSpot";
  static constexpr const char* kStory = "[GatheringService] reserves [GatheringSpot]";
  static constexpr const char* kCategory = "Action/Gathering";

 protected:
  Status OnUpdate() override;
};

}  // namespace game
