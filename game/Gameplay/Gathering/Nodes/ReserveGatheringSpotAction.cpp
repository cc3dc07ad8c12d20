/*
 * Takes the spot through the worker within one update, and only after all three checks pass, so a
 * failure leaves spot and worker untouched.
 */
#include "game/Gameplay/Gathering/Nodes/ReserveGatheringSpotAction.h"

namespace game {

engine::Node::Status ReserveGatheringSpotAction::OnUpdate() {
  game::GatheringSpot* spot = GatheringSpot.Value().Get();
  game::GatheringService* worker = GatheringService.Value().Get();
  if (spot == nullptr || worker == nullptr || spot->IsReserved()) return Status::Failure;
  worker->Reserve(*spot);
  return Status::Success;
}

}  // namespace game
