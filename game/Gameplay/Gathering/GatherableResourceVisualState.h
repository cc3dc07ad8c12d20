#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One look of a resource node, shown while its charge ratio is at most `healthPercentage`.
struct GatherableResourceVisualState {
  // Threshold on the charge ratio, 0 to 1.
  float healthPercentage = 1.0f;
  engine::Ref<engine::GameObject> visuals;

  template <class V>
  void Reflect(V& v) {
    v("healthPercentage", healthPercentage);
    v("visuals", visuals);
  }
};

}  // namespace game
