#pragma once

#include <memory>

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "game/Gameplay/Gathering/GatheringService.h"

namespace game {

// Runs one gather cycle of the worker and succeeds when it has finished. Ended early, it stops waiting but
// leaves a cycle under way to finish, payout included.
class GatherResourcesAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "GatherResources";
  static constexpr const char* kStory = "[GatheringService] Gathers Nearby Resources";
  static constexpr const char* kCategory = "Action/Gathering";

  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("GatheringService", GatheringService);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;
  void OnEnd() override;

 private:
  // Shared with the waiting routine, which may outlive this node's run.
  std::shared_ptr<bool> isComplete;
  engine::RoutineHandle gatherRoutine;
  engine::Ref<game::GatheringService> worker;
};

}  // namespace game
