#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/detail/RoutineState.h"

namespace engine {

namespace detail {

void RoutineState::Resume(std::shared_ptr<RoutineState> routine, std::coroutine_handle<> frame) {
  ++routine->executing;
  frame.resume();
  --routine->executing;
  if (routine->executing == 0 && !routine->running) routine->DestroyFrames();
}

void RoutineState::End() {
  const std::shared_ptr<RoutineState> keep = shared_from_this();  // the runner may hold the last reference
  running = false;
  if (RoutineRunner* owner = std::exchange(runner, nullptr)) owner->Remove(*this);
  if (executing == 0) DestroyFrames();
}

void RoutineState::DestroyFrames() noexcept {
  // Destroying the root destroys the nested children it waits on, and their waits drop out of the scheduler.
  if (const std::coroutine_handle<> frame = std::exchange(root, {})) frame.destroy();
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
  const std::shared_ptr<detail::RoutineState> routine = routine_.lock();
  return routine != nullptr && routine->running;
}

TaskScheduler* RoutineHandle::scheduler() const {
  const std::shared_ptr<detail::RoutineState> routine = routine_.lock();
  return routine != nullptr && routine->running && routine->runner != nullptr ? &routine->runner->scheduler() : nullptr;
}

RoutineRunner::~RoutineRunner() {
  // Frame destructors could start routines here; stop those too.
  while (!routines_.empty()) StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
  const Routine::Handle frame = std::exchange(routine.handle_, {});
  if (!frame) return {};
  auto state = std::make_shared<detail::RoutineState>(*this, frame);
  frame.promise().state_ = state.get();
  routines_.push_back(state);
  RoutineHandle handle(state);
  // The routine may destroy this runner while it runs: nothing of `this` is touched afterwards.
  detail::RoutineState::Resume(std::move(state), frame);
  return handle;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  const std::shared_ptr<detail::RoutineState> routine = handle.routine_.lock();
  if (routine != nullptr && routine->runner == this) routine->End();
}

void RoutineRunner::StopAll() {
  std::vector<std::shared_ptr<detail::RoutineState>> stopping;
  stopping.swap(routines_);
  for (const std::shared_ptr<detail::RoutineState>& routine : stopping) {
    routine->runner = nullptr;  // already out of the list
    routine->End();
  }
}

void RoutineRunner::Remove(const detail::RoutineState& routine) noexcept {
  const auto it =
      std::find_if(routines_.begin(), routines_.end(),
                   [&](const std::shared_ptr<detail::RoutineState>& held) { return held.get() == &routine; });
  if (it != routines_.end()) routines_.erase(it);
}

}  // namespace engine
