#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"

namespace game {

// Frees the spot when this worker holds it and clears the variable when the spot was held by anyone; always
// succeeds.
class UnreserveGatheringSpotAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "UnreserveGatheringSpotAction";
  static constexpr const char* kStory = "[GatheringService] unreserves [GatheringSpot]";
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
