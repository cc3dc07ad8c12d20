#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

bool IsCancellation(const std::exception_ptr& error) noexcept;
// What ends a task nobody observes: nothing for a cancellation, Log::Exception for anything else.
void ReportUnobservedTask(const std::exception_ptr& error) noexcept;

class TaskPromiseBase {
 public:
  class FinalAwaiter {
   public:
    explicit FinalAwaiter(TaskPromiseBase& promise) noexcept : promise_(promise) {}
    // A detached task flows off its final suspension, which frees the frame.
    bool await_ready() const noexcept { return promise_.detached; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept {
      if (promise_.continuation) return promise_.continuation;
      return std::noop_coroutine();
    }
    // Only reached by detached tasks.
    void await_resume() const noexcept {
      if (promise_.error) ReportUnobservedTask(promise_.error);
    }

   private:
    TaskPromiseBase& promise_;
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return FinalAwaiter(*this); }
  void unhandled_exception() noexcept {
    error = std::current_exception();
    status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  }

  std::coroutine_handle<> continuation;  // the coroutine awaiting this one
  std::exception_ptr error;
  TaskStatus status = TaskStatus::Running;
  bool detached = false;  // nobody owns the frame: it frees itself at the end
  bool observed = false;  // the outcome was read, so an exception needs no report
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U = T>
  requires std::is_convertible_v<U&&, T>
  void return_value(U&& value) {
    result.emplace(std::forward<U>(value));
    status = TaskStatus::Succeeded;
  }
  // Copied when possible, so a completed task can be read more than once.
  T Read(bool move) {
    observed = true;
    if (error) std::rethrow_exception(error);
    if constexpr (std::is_copy_constructible_v<T>) {
      if (!move) return *result;
    }
    return std::move(*result);
  }

  std::optional<T> result;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept { status = TaskStatus::Succeeded; }
  void Read(bool) {
    observed = true;
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace detail

// An async task: a coroutine that starts eagerly, running inside the call to its first suspension. Move-only.
// `co_await task` from another task gives its result or rethrows its exception (cancellation included).
// Destroying a task that has not finished counts as Forget(): the coroutine keeps running and frees itself
// when it ends. Nobody sees the outcome of a forgotten task, so its exception is logged and a cancellation
// ends it silently; the same goes for a finished task destroyed with an exception nobody read.
template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  // Empty: not completed, and awaiting it is an error.
  Task() noexcept = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // Detaches: the coroutine keeps running; this object becomes empty.
  void Forget() noexcept { Release(); }

  bool IsCompleted() const noexcept { return handle_ && handle_.done(); }
  // Ended by an exception other than OperationCanceledException. Counts as reading the outcome.
  bool IsFaulted() const noexcept { return Is(detail::TaskStatus::Faulted); }
  // Ended by OperationCanceledException.
  bool IsCanceled() const noexcept { return Is(detail::TaskStatus::Canceled); }
  // The result of a completed task, or its exception rethrown. Asks for a completed task (it asserts).
  T GetResult() {
    REDOUBT_ASSERT(IsCompleted(), "Task::GetResult called before the task completed");
    return handle_.promise().Read(false);
  }

  auto operator co_await() & noexcept { return Awaiter{handle_, false}; }
  auto operator co_await() && noexcept { return Awaiter{handle_, true}; }

 private:
  friend promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  class Awaiter {
   public:
    bool await_ready() const {
      REDOUBT_ASSERT(handle, "Awaiting an empty task");
      return handle.done();
    }
    void await_suspend(std::coroutine_handle<> awaiting) const {
      REDOUBT_ASSERT(!handle.promise().continuation, "A task can be awaited by one coroutine at a time");
      handle.promise().continuation = awaiting;
    }
    T await_resume() const { return handle.promise().Read(moveResult); }

    Handle handle;
    bool moveResult;
  };

  explicit Task(Handle handle) noexcept : handle_(handle) {}

  bool Is(detail::TaskStatus status) const noexcept {
    if (!IsCompleted()) return false;
    handle_.promise().observed = true;
    return handle_.promise().status == status;
  }

  void Release() noexcept {
    const Handle handle = std::exchange(handle_, {});
    if (!handle) return;
    promise_type& promise = handle.promise();
    if (!handle.done()) {
      promise.detached = true;
      promise.continuation = {};  // whoever awaited through this object is gone with it
      return;
    }
    if (promise.error && !promise.observed) detail::ReportUnobservedTask(promise.error);
    handle.destroy();
  }

  Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

inline Task<void> CompletedTask() { co_return; }

template <class T>
Task<T> FromResult(T value) {
  co_return std::move(value);
}

}  // namespace engine
