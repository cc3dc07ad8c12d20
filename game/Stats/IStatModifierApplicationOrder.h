#pragma once

#include <memory>
#include <vector>

#include "game/Stats/StatModifier.h"
#include "game/Stats/StatType.h"

namespace game {

// How a stat's modifiers combine with its base value.
template <class T = StatType>
class IStatModifierApplicationOrder {
 public:
  virtual ~IStatModifierApplicationOrder() = default;
  virtual float Apply(const std::vector<std::shared_ptr<StatModifier<T>>>& statModifiers, float baseValue) const = 0;
};

}  // namespace game
