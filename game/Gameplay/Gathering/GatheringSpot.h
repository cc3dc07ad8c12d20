#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/IGatherer.h"

namespace game {

// A place beside a resource node where one worker at a time stands to gather.
class GatheringSpot : public engine::Component {
 public:
  // Held weakly: a destroyed worker's reservation counts as free.
  bool IsReserved() const { return static_cast<bool>(assignedGatherer); }
  // No test of the current holder; callers ask IsReserved first.
  void Reserve(IGatherer& gatherer) { assignedGatherer = &gatherer; }
  // Frees the spot only when `gatherer` holds it.
  void Unreserve(const IGatherer& gatherer) {
    if (assignedGatherer.Get() == &gatherer) assignedGatherer = nullptr;
  }
  void Unreserve() { assignedGatherer = nullptr; }
  IGatherer* AssignedGatherer() const { return assignedGatherer.Get(); }

  template <class V>
  void Reflect(V&) {}

 private:
  engine::Ref<IGatherer> assignedGatherer;
};

}  // namespace game
