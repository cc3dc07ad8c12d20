#pragma once

#include <memory>
#include <utility>

namespace engine {

namespace detail {
class RoutineState;
}

// Refers to a started routine; copyable. A default handle refers to none.
class RoutineHandle {
 public:
  RoutineHandle() noexcept = default;

  // False once the routine finished, failed or was stopped.
  bool IsRunning() const;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> routine) noexcept : routine_(std::move(routine)) {}

  std::weak_ptr<detail::RoutineState> routine_;
};

}  // namespace engine
