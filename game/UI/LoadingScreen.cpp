/*
 * Moves the loading bar and closes the screen after a delay, as two independent tasks with a
 * cancellation source each. A new animation cancels the one before it, and a new delayed close
 * cancels the pending one. Destroying the component cancels both.
 */
#include "game/UI/LoadingScreen.h"

#include <algorithm>

#include "engine/core/OperationCanceledException.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"

namespace game {

float LoadingScreen::BarValue() const { return progressBar ? progressBar->value() : 0.0f; }

void LoadingScreen::SetBar(float value) {
  if (progressBar) progressBar->SetValue(value);
}

void LoadingScreen::SetLoadingProgress(float progress, bool animate) {
  if (!animate) {
    SetBar(progress);
    return;
  }
  AnimateProgressBar(progress, animationDuration).Forget();
}

engine::Task<> LoadingScreen::AnimateProgressBar(float targetProgress, float duration) {
  if (_progressAnimationCancellationTokenSource) _progressAnimationCancellationTokenSource->Cancel();
  _progressAnimationCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  const engine::CancellationToken token = _progressAnimationCancellationTokenSource->Token();
  // Starting from the value the slider shows lets a new animation take over midway without a jump.
  const float start = BarValue();
  const float target = std::clamp(targetProgress, 0.0f, 1.0f);
  float elapsed = 0.0f;
  engine::World& w = world();
  // A duration of zero skips the loop, and with it the division by duration, and sets the target
  // directly.
  while (elapsed < duration) {
    elapsed += w.time().unscaledDeltaTime;
    const float t = elapsed / duration;
    const float eased = std::clamp(t * t * (3.0f - 2.0f * t), 0.0f, 1.0f);
    SetBar(start + (target - start) * eased);
    try {
      co_await engine::NextFrame(w, token);
    } catch (const engine::OperationCanceledException&) {
      co_return;
    }
  }
  SetBar(target);
}

void LoadingScreen::CloseDelayed(float delay) {
  CancelPendingClose();
  _closeCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  // For a delay of 2, the bar fills in 1.6 seconds of unscaled time while the close waits 2000 ms
  // of scaled time, so in a paused game the bar can be full long before the screen closes.
  AnimateProgressBar(1.0f, delay * 0.8f).Forget();
  CloseAfter(delay, _closeCancellationTokenSource->Token()).Forget();
}

// Does nothing when no close is pending, so callers need no check. The bar animation is left
// running.
void LoadingScreen::CancelPendingClose() {
  if (!_closeCancellationTokenSource) return;
  _closeCancellationTokenSource->Cancel();
  _closeCancellationTokenSource.reset();
}

engine::Task<> LoadingScreen::CloseAfter(float delay, engine::CancellationToken token) {
  try {
    co_await engine::DelayMs(world(), static_cast<int>(delay * 1000.0f), engine::DelayType::Scaled, token);
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  // Cleared before Close, so IsClosePending is already false while the closing code runs.
  _closeCancellationTokenSource.reset();
  Close();
}

// The bar animation goes too: it would otherwise resume into a component that is gone.
void LoadingScreen::OnDestroy() {
  CancelPendingClose();
  if (_progressAnimationCancellationTokenSource) _progressAnimationCancellationTokenSource->Cancel();
}

}  // namespace game
