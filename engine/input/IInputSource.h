#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace engine {

// The frame a value is read for: its number, and the unscaled time at which it starts (the end of the frame
// before it).
struct InputFrame {
  std::int64_t frame = 1;
  double time = 0.0;
};

// Something that moves the input actions: a script (tests and bots), a keyboard or a gamepad. Asked once per
// frame boundary for each action.
class IInputSource {
 public:
  virtual ~IInputSource() = default;

  // The action's value for the frame; nullopt when this source has nothing to say about it.
  virtual std::optional<Vector2> ReadValue(std::string_view action, const InputFrame& frame) = 0;
};

}  // namespace engine
