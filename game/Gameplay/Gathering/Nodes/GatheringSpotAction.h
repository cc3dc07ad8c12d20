#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"

namespace game {

// The base of the actions by which a worker takes or frees a gathering spot.
class GatheringSpotAction : public engine::Action {
 public:
  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;
  engine::BlackboardVariable<engine::Ref<game::GatheringSpot>> GatheringSpot;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("GatheringService", GatheringService);
    v("GatheringSpot", GatheringSpot);
  }

 protected:
  GatheringSpotAction() = default;
};

}  // namespace game
