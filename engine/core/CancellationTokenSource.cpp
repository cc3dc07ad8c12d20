/*
 * A source and its tokens share one state through shared_ptr, so tokens stay usable after the
 * source is gone. A linked source stores the tokens it follows in that state and learns of their
 * cancellation when polled.
 */
#include "engine/core/CancellationTokenSource.h"

#include <utility>

#include "engine/core/detail/CancellationState.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
  if (this != &other) state_ = std::exchange(other.state_, nullptr);
  return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
  return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource source;
  for (const CancellationToken& token : tokens) {
    // None() tokens can never cancel; given only such tokens, the result behaves like an unlinked
    // source.
    if (!token.CanBeCanceled()) continue;
    source.state_->links.push_back(token);
  }
  source.state_->IsCancelled();  // latches at once if a link is already cancelled
  return source;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(state_); }

void CancellationTokenSource::Cancel() {
  if (state_ == nullptr || state_->disposed) return;
  state_->cancelled = true;
  // The flag now settles the answer, so the links and the states they keep alive can go.
  state_->links.clear();
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_ != nullptr && state_->IsCancelled(); }

void CancellationTokenSource::Dispose() {
  if (state_ == nullptr || state_->disposed) return;
  // Must run before the links are cleared: a link cancelled since the last poll is latched here,
  // or it would be lost.
  state_->IsCancelled();
  state_->links.clear();
  state_->disposed = true;
}

}  // namespace engine
