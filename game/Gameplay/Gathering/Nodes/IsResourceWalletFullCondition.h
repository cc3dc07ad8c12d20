/*
 * Turns the worker's own check for free slots into a behaviour condition, asking the worker again
 * on each evaluation instead of remembering an answer.
 */
#pragma once

#include "engine/behaviour/BlackboardVariable.h"
#include "engine/behaviour/Condition.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/GatheringService.h"

namespace game {

// True once the worker's load has reached its wallet's total limit.
class IsResourceWalletFullCondition final : public engine::Condition {
 public:
  static constexpr const char* kDisplayName = "IsResourceWalletFull";
  static constexpr const char* kStory = "Is [Gatherer] Resource Wallet Full";
  static constexpr const char* kCategory = "Conditions";

  engine::BlackboardVariable<engine::Ref<GatheringService>> Gatherer;

  template <class V>
  void Reflect(V& v) {
    engine::Condition::Reflect(v);
    v("Gatherer", Gatherer);
  }

 protected:
  // A missing worker counts as not full. The null test must stay apart from the negated call:
  // without a worker the result is false, not true.
  bool IsTrue() override {
    const GatheringService* worker = Gatherer.Value().Get();
    return worker != nullptr && !worker->HasResourceSlotsAvailable();
  }
};

}  // namespace game
