#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputSource.h"

namespace engine {

// A timeline of action values, for tests and bots. Each key holds from its point on until the next key of
// the same action. Points are frame numbers (Clock::Frames: a key at frame 3 is read during frame 3) or
// seconds of unscaled time (Clock::Seconds: a key at 0.5 s is read from the first frame starting at or after
// 0.5 s). Before an action's first key the source has nothing to say about it.
class ScriptedInputSource final : public IInputSource {
 public:
  enum class Clock { Seconds, Frames };

  explicit ScriptedInputSource(Clock clock = Clock::Seconds) : clock_(clock) {}

  // A later key at the same point replaces an earlier one.
  void AddKey(std::string action, double at, const Vector2& value);
  void Clear() { keys_.clear(); }
  Clock clock() const { return clock_; }

  std::optional<Vector2> ReadValue(std::string_view action, const InputFrame& frame) override;

 private:
  struct Key {
    std::string action;
    double at;
    Vector2 value;
  };

  Clock clock_;
  std::vector<Key> keys_;  // by point; equal points in the order added
};

}  // namespace engine
