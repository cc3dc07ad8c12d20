#pragma once

namespace game {

class ActiveRunData;

// Something that takes the run's state from the active-run record as a whole.
class ILoadActiveRun {
 public:
  virtual ~ILoadActiveRun() = default;

  virtual void InitializeFromActiveRun(const ActiveRunData& activeRunData) = 0;
};

}  // namespace game
