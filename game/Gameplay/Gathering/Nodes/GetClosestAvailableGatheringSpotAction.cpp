/*
 * Answers within a single update by asking the worker on the blackboard for a spot; a missing
 * worker counts as no spot found.
 */
#include "game/Gameplay/Gathering/Nodes/GetClosestAvailableGatheringSpotAction.h"

namespace game {

engine::Node::Status GetClosestAvailableGatheringSpotAction::OnUpdate() {
  GatheringService* worker = Agent.Value().Get();
  game::GatheringSpot* spot = worker != nullptr ? worker->GetClosestAvailableGatheringSpot() : nullptr;
  // Written before the status is decided, so a failed search also overwrites an earlier spot.
  GatheringSpot.SetValue(engine::Ref<game::GatheringSpot>(spot));
  return spot != nullptr ? Status::Success : Status::Failure;
}

}  // namespace game
