#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"

namespace game {

// Writes the worker's assigned storage, or the nearest active one when the assigned one is gone or has no
// wallet; fails when it finds none.
class GetClosestResourceStorageAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "GetClosestResourceStorage";
  static constexpr const char* kStory =
      "Get assigned [ResourceStorage] from [GatheringService] OR get closest [ResourceStorage] to [GatheringService]";
  static constexpr const char* kCategory = "Action/Gathering";

  engine::BlackboardVariable<engine::Ref<game::ResourceStorage>> ResourceStorage;
  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("ResourceStorage", ResourceStorage);
    v("GatheringService", GatheringService);
  }

 protected:
  Status OnUpdate() override;
};

}  // namespace game
