#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"

namespace game {

// The worker takes the spot; fails when there is no spot or it is already held, by any worker.
class ReserveGatheringSpotAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "ReserveGatheringSpot";
  static constexpr const char* kStory = "[GatheringService] reserves [GatheringSpot]";
  static constexpr const char* kCategory = "Action/Gathering";

  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;
  engine::BlackboardVariable<engine::Ref<game::GatheringSpot>> GatheringSpot;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("GatheringService", GatheringService);
    v("GatheringSpot", GatheringSpot);
  }

 protected:
  Status OnUpdate() override;
};

}  // namespace game
