#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an off-screen marker as one for a gathering spot; it has no behaviour of its own.
class OffScreenGatheringSpotIndicator : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
