#pragma once

#include "engine/core/Routine.h"

namespace game {

// A prioritised step of the start-up sequence; steps run in ascending priority.
class ILoadingStep {
 public:
  virtual ~ILoadingStep() = default;
  virtual int Priority() const = 0;
  // The step's work on the frame loop; the sequence goes on when it ends.
  virtual engine::Routine Execute() = 0;
};

}  // namespace game
