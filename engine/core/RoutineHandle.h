#pragma once

#include <memory>
#include <utility>

#include "engine/core/Fwd.h"

namespace engine {

// Refers to a started routine; copyable. A default handle refers to none.
class RoutineHandle {
 public:
  RoutineHandle() noexcept = default;

  // False once the routine finished, failed or was stopped.
  bool IsRunning() const;
  // The scheduler the routine runs on while it runs; null once it ended.
  TaskScheduler* scheduler() const;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> routine) noexcept : routine_(std::move(routine)) {}

  std::weak_ptr<detail::RoutineState> routine_;
};

}  // namespace engine
