#pragma once

#include <memory>

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"

namespace game {

// Deposits the worker's load into the storage's wallet, unit by unit, and succeeds when the load is in.
// Ended early it cancels the deposit (the units moved stay moved); a deposit that fails with an error is
// logged and fails the node, so the node never waits for it forever.
class DepositResourcesAction final : public engine::Action {
 public:
  static constexpr const char* kDisplayName = "DepositResources";
  static constexpr const char* kStory = "[GatheringService] deposits Resources in [ResourceStorage]";
  static constexpr const char* kCategory = "Action/Gathering";

  engine::BlackboardVariable<engine::Ref<game::GatheringService>> GatheringService;
  engine::BlackboardVariable<engine::Ref<game::ResourceStorage>> ResourceStorage;

  template <class V>
  void Reflect(V& v) {
    engine::Action::Reflect(v);
    v("GatheringService", GatheringService);
    v("ResourceStorage", ResourceStorage);
  }

  // What the running deposit reports; shared with it, since it may outlive this node's run.
  struct Outcome {
    bool isCompleted = false;
    bool failed = false;
  };

 protected:
  Status OnStart() override;
  Status OnUpdate() override;
  void OnEnd() override;

 private:
  std::shared_ptr<Outcome> outcome;
  std::unique_ptr<engine::CancellationTokenSource> cancellationTokenSource;
};

}  // namespace game
