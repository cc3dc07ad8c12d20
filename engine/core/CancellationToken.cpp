/*
 * Answers each poll from the state shared with the source; a token without state reads as not
 * cancelled.
 */
#include "engine/core/CancellationToken.h"

#include "engine/core/detail/CancellationState.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const { return state_ != nullptr && state_->IsCancelled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

}  // namespace engine
