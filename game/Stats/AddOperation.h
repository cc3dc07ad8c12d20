/*
 * An operation that adds its stored value to the input: value 5 turns 10 into 15.
 */
#pragma once

#include "game/Stats/IOperationStrategy.h"

namespace game {

class AddOperation final : public IOperationStrategy {
 public:
  explicit AddOperation(float value) : value(value) {}
  float Calculate(float v) const override { return value + v; }

  float value;
};

}  // namespace game
