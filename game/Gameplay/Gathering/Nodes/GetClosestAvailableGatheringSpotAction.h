#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"

namespace game {

// Writes the spot nearest to the worker that no live worker holds; fails (and clears it) when there is none.
class GetClosestAvailableGatheringSpotAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "GetClosestAvailableGatheringSpotAction";
  static constexpr const char* kStory = "Get closest unreserved [GatheringSpot] to [Agent]";
  static constexpr const char* kCategory = "Action/Gathering";

  engine::BlackboardVariable<engine::Ref<game::GatheringSpot>> GatheringSpot;
  engine::BlackboardVariable<engine::Ref<GatheringService>> Agent;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("GatheringSpot", GatheringSpot);
    v("Agent", Agent);
  }

 protected:
  Status OnUpdate() override;
};

}  // namespace game
