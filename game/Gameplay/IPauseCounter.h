#pragma once

namespace game {

// The run's count of pauses of the game clock, for what holds a pause from outside the level (the pause and
// settings windows of the persistent scene).
class IPauseCounter {
 public:
  virtual ~IPauseCounter() = default;
  // Stops the game clock and counts one pause request.
  virtual void Pause() = 0;
  // Releases one request, or all with `force`; the clock runs again when none is left. Never below 0.
  virtual void Unpause(bool force) = 0;
};

}  // namespace game
