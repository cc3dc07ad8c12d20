/*
 * Multiplies a running stat value by a fixed factor, after all additions under
 * NormalStatModifierOrder: (10 + 5) * 2 = 30.
 */
#pragma once

#include "game/Stats/IOperationStrategy.h"

namespace game {

class MultiplyOperation final : public IOperationStrategy {
 public:
  explicit MultiplyOperation(float value) : value(value) {}
  float Calculate(float v) const override { return value * v; }

  float value;
};

}  // namespace game
