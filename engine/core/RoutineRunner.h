#pragma once

#include <memory>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

// Runs one owner's routines on a scheduler. A component owns one and stops its routines when its object is
// deactivated or destroyed. Stopping is silent: no exception is thrown into a stopped routine, its frames
// (nested children included) are destroyed. A routine may stop itself or destroy this runner: its frames are
// then destroyed once control has left them.
class RoutineRunner {
 public:
  explicit RoutineRunner(TaskScheduler& scheduler) noexcept : scheduler_(scheduler) {}
  // Stops every routine.
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs `routine` inside this call to its first wait. An empty routine gives an empty handle.
  RoutineHandle Start(Routine routine);
  // Ignores handles of other runners and of routines that ended.
  void Stop(const RoutineHandle& handle);
  void StopAll();
  int RunningCount() const { return static_cast<int>(routines_.size()); }

  TaskScheduler& scheduler() const { return scheduler_; }

 private:
  friend class detail::RoutineState;
  void Remove(const detail::RoutineState& routine) noexcept;

  TaskScheduler& scheduler_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;  // running ones
};

}  // namespace engine
