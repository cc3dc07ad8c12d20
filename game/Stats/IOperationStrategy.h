#pragma once

namespace game {

// One operation of a stat modifier.
class IOperationStrategy {
 public:
  virtual ~IOperationStrategy() = default;
  virtual float Calculate(float value) const = 0;
};

}  // namespace game
