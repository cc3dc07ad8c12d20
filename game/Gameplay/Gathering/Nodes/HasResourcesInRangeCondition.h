#pragma once

#include "engine/behaviour/BlackboardVariable.h"
#include "engine/behaviour/Condition.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"

namespace game {

// True while any node is inside the worker's trigger volume, whether it can be gathered or not.
class HasResourcesInRangeCondition final : public engine::Condition {
 public:
  static constexpr const char* kDisplayName = "HasResourcesInRange";
  static constexpr const char* kStory = "[GatheringService] has resources in range";
  static constexpr const char* kCategory = "Conditions";

  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;

  template <class V>
  void Reflect(V& v) {
    engine::Condition::Reflect(v);
    v("GatheringService", GatheringService);
  }

 protected:
  bool IsTrue() override {
    const game::GatheringService* worker = GatheringService.Value().Get();
    return worker != nullptr && worker->HasNearbyResources();
  }
};

}  // namespace game
