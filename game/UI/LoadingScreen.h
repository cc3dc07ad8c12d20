#pragma once

#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Slider.h"
#include "game/UI/Window.h"

namespace game {

// Covers the screen while the game starts and while a level loads. Its bar moves on unscaled time, so it
// keeps moving while the game is paused; the delayed close waits on scaled time.
class LoadingScreen : public Window {
 public:
  std::unique_ptr<engine::CancellationTokenSource> _closeCancellationTokenSource;
  std::unique_ptr<engine::CancellationTokenSource> _progressAnimationCancellationTokenSource;
  engine::Ref<engine::Slider> progressBar;
  float animationDuration = 0.5f;

  // At once (the value passed on unchanged), or animated from where the bar stands (clamped to [0, 1]).
  void SetLoadingProgress(float progress, bool animate);
  engine::Task<> AnimateProgressBar(float targetProgress, float duration);
  // Runs the bar to full over 80 % of the delay and closes after `delay` seconds of game time; a newer call
  // replaces the pending one.
  void CloseDelayed(float delay);
  // Drops a pending delayed close (the screen was opened again).
  void CancelPendingClose();
  bool IsClosePending() const { return _closeCancellationTokenSource != nullptr; }

  bool InjectsOnDemand() const override { return false; }

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
    v("progressBar", progressBar);
    v("animationDuration", animationDuration);
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> CloseAfter(float delay, engine::CancellationToken token);
  float BarValue() const;
  void SetBar(float value);
};

}  // namespace game
