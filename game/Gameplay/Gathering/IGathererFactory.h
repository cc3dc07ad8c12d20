#pragma once

#include "engine/math/MathTypes.h"

namespace game {

class GatheringService;

// Creates gatherer workers.
class IGathererFactory {
 public:
  virtual ~IGathererFactory() = default;
  // A new, injected and initialised worker at that pose; null when there is no worker template.
  virtual GatheringService* Create(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
};

}  // namespace game
