#pragma once

#include "game/Stats/AddOperation.h"
#include "game/Stats/IStatModifierApplicationOrder.h"
#include "game/Stats/MultiplyOperation.h"

namespace game {

// Every addition in list order, then every multiplication in list order, one float operation at a time:
// (base + a1 + a2 + ...) * m1 * m2 * .... Modifiers with another strategy, or none, are skipped; nothing clamps.
template <class T = StatType>
class NormalStatModifierOrder final : public IStatModifierApplicationOrder<T> {
 public:
  float Apply(const std::vector<std::shared_ptr<StatModifier<T>>>& statModifiers, float baseValue) const override {
    float value = baseValue;
    for (const auto& modifier : statModifiers) {
      if (const auto* add = dynamic_cast<const AddOperation*>(modifier->OperationStrategy())) {
        value = add->Calculate(value);
      }
    }
    for (const auto& modifier : statModifiers) {
      if (const auto* multiply = dynamic_cast<const MultiplyOperation*>(modifier->OperationStrategy())) {
        value = multiply->Calculate(value);
      }
    }
    return value;
  }
};

}  // namespace game
