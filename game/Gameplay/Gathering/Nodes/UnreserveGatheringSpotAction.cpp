/*
 * Gives a held spot back through the worker within one update.
 */
#include "game/Gameplay/Gathering/Nodes/UnreserveGatheringSpotAction.h"

namespace game {

engine::Node::Status UnreserveGatheringSpotAction::OnUpdate() {
  game::GatheringSpot* spot = GatheringSpot.Value().Get();
  // A free spot returns here, before the clear, so the variable keeps pointing at it.
  if (spot == nullptr || !spot->IsReserved()) return Status::Success;
  if (game::GatheringService* worker = GatheringService.Value().Get()) worker->Unreserve(*spot);
  GatheringSpot.Clear();
  return Status::Success;
}

}  // namespace game
