#pragma once

#include <coroutine>
#include <memory>

#include "engine/core/Fwd.h"

namespace engine {
namespace detail {

// One started routine and its nested children, shared by its runner, its handles and its waits.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
 public:
  RoutineState(RoutineRunner& owner, std::coroutine_handle<> rootFrame) noexcept : runner(&owner), root(rootFrame) {}
  ~RoutineState() { DestroyFrames(); }
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;

  // Every resumption of one of the routine's frames goes through here, so that a routine stopped while it
  // runs is destroyed only once control has left its frames.
  static void Resume(std::shared_ptr<RoutineState> routine, std::coroutine_handle<> frame);

  // Finished, failed or stopped: leaves the runner and destroys the frames, now or when control leaves them.
  void End();

  RoutineRunner* runner;  // null once ended
  std::coroutine_handle<> root;
  bool running = true;
  int executing = 0;  // resumptions on the stack

 private:
  void DestroyFrames() noexcept;
};

}  // namespace detail
}  // namespace engine
