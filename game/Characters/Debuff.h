#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

class EntityController;

enum class DebuffType : std::int32_t {
  Stun = 0,
};

REDOUBT_ENUM_NAMES(DebuffType, Stun)

// One timed debuff; its duration is counted down in place by the manager that holds it.
class Debuff {
 public:
  DebuffType type = DebuffType::Stun;
  float duration = 0.0f;
  // Who applied it, or null; informational only.
  EntityController* source = nullptr;
};

}  // namespace game
