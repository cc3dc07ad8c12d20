#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Scene.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace engine {

class SceneOperation;

enum class SceneOperationStatus { None, Succeeded, Failed };

namespace detail {
struct SceneOperationState {
  bool isLoad = true;
  bool done = false;
  bool released = false;
  SceneOperationStatus status = SceneOperationStatus::None;
  std::string error;
  Ref<Scene> scene;  // a load's new scene; empty once it is unloaded
  TaskScheduler* scheduler = nullptr;
  Event<const SceneOperation&> completed;
};
}  // namespace detail

// Handle of a scene load or unload started by the SceneManager; copies share one operation. A load
// finishes no earlier than the frame after the one it was started in (at that frame's end), so the caller
// can always attach its completion handler first.
//
//   SceneOperation op = scenes.LoadSceneAsync(level, LoadSceneMode::Additive);
//   op.completed().Add(this, &Loader::OnLoaded);   // void OnLoaded(const SceneOperation&)
//   co_await op;                                    // from a task
//   co_await op.WaitForCompletion();                // from a routine
class SceneOperation {
 public:
  SceneOperation() = default;

  // Refers to an operation whose handle has not been released.
  bool isValid() const { return state_ != nullptr && !state_->released; }
  bool isDone() const { return state_ != nullptr && state_->done; }
  SceneOperationStatus status() const { return state_ ? state_->status : SceneOperationStatus::None; }
  bool isLoad() const { return state_ != nullptr && state_->isLoad; }
  // Why it failed.
  const std::string& error() const;
  // The scene a finished load made, while it is loaded; nullptr otherwise.
  Scene* scene() const { return state_ ? state_->scene.Get() : nullptr; }

  // Raised once, when the operation finishes (succeeded or failed). Adding after that calls nothing.
  // Only the SceneManager makes handles: using an empty one (default-made) asserts, here and when awaited.
  Event<const SceneOperation&>& completed() const;

  // Invalidates this handle and its copies; the scene stays as it is. Idempotent.
  void Release();

  bool operator==(const SceneOperation& other) const { return state_ == other.state_; }

  class Awaiter;
  // Resumes the task after completion (at once when it already finished). Throws
  // OperationCanceledException when the world goes away first.
  Awaiter operator co_await() const;
  // For routines.
  RoutineWait WaitForCompletion() const;

 private:
  friend class SceneManager;
  explicit SceneOperation(std::shared_ptr<detail::SceneOperationState> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::SceneOperationState> state_;
};

class SceneOperation::Awaiter {
 public:
  explicit Awaiter(std::shared_ptr<detail::SceneOperationState> state) : state_(std::move(state)) {}

  bool await_ready();
  bool await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const;

 private:
  std::shared_ptr<detail::SceneOperationState> state_;
  std::optional<SchedulerAwaiter> wait_;
};

}  // namespace engine
