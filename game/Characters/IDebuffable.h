#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/Characters/Debuff.h"

namespace game {

// Something that takes timed debuffs.
class IDebuffable {
 public:
  virtual ~IDebuffable() = default;
  // The manager keeps the debuff it is given and counts it down in place.
  virtual void ApplyDebuff(std::shared_ptr<Debuff> debuff) = 0;
  virtual bool HasDebuff(DebuffType type) const = 0;
  // (type, active) when a debuff starts or ends.
  virtual engine::Event<DebuffType, bool>& OnDebuffChanged() = 0;
};

}  // namespace game
