#pragma once

#include <memory>
#include <utility>

#include "engine/core/Fwd.h"
#include "engine/core/OperationCanceledException.h"

namespace engine {

// A view of a CancellationTokenSource's flag; cheap to copy. Cancellation is polled: holders check the token
// (the task scheduler does so at every poll), nothing is called back. The default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() noexcept = default;

  static CancellationToken None() noexcept { return {}; }

  bool IsCancellationRequested() const;
  // False for None(): such a token can never become cancelled.
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }
  // Throws OperationCanceledException once cancellation is requested.
  void ThrowIfCancellationRequested() const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept : state_(std::move(state)) {}

  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
