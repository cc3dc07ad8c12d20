/*
 * Animates a portal's scale in coroutines that share one cancellation source and one generation
 * number. Showing and hiding both go through AnimateAsync, which ends any earlier run, waits out
 * the delay and then steps the scale frame by frame. The coroutines call shared_from_this, so the
 * animator must already be owned by a shared pointer when they run.
 */
#include "game/Gameplay/Spawning/PortalAnimator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"

namespace game {

PortalAnimator::PortalAnimator(engine::World& world, engine::Transform* portalTransform,
                               PortalAnimationSettings settings)
    : world(world), portalTransform(portalTransform), settings(std::move(settings)) {}

PortalAnimator::~PortalAnimator() { StopAnimation(); }

engine::Task<void> PortalAnimator::ShowAsync(engine::CancellationToken cancellation) {
  if (isVisible || isAnimating) co_return;
  const std::shared_ptr<PortalAnimator> self = shared_from_this();
  co_await AnimateAsync(engine::Vector3(0.0f), settings.targetScale, settings.showDelay, cancellation);
  // An exception from the animation skips this line, so an interrupted show does not count as
  // visible.
  isVisible = true;
}

engine::Task<void> PortalAnimator::HideAsync(engine::CancellationToken cancellation) {
  if (!isVisible || isAnimating) co_return;
  const std::shared_ptr<PortalAnimator> self = shared_from_this();
  co_await AnimateAsync(settings.targetScale, engine::Vector3(0.0f), settings.hideDelay, cancellation);
  isVisible = false;
}

engine::Task<void> PortalAnimator::AnimateAsync(engine::Vector3 from, engine::Vector3 to, float delay,
                                                engine::CancellationToken cancellation) {
  const std::shared_ptr<PortalAnimator> self = shared_from_this();
  StopAnimation();
  // Linking lets either the caller's token or StopAnimation end this run.
  animationCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>(
      engine::CancellationTokenSource::CreateLinkedTokenSource({cancellation}));
  const engine::CancellationToken linked = animationCancellationTokenSource->Token();
  // Suppose this run takes 1. StopAnimation raises the number to 2 and the next run takes 3, so
  // when this one unwinds late, 1 no longer matches and the newer run's isAnimating stays true.
  const unsigned generation = ++animationGeneration;
  isAnimating = true;
  // Activated before the delay, so a portal waiting to show is active at zero scale, and one
  // waiting to hide stays at full size.
  SetPortalActive(true);
  SetScale(from);
  try {
    if (delay > 0.0f) co_await engine::Delay(world, delay, engine::DelayType::Scaled, linked);
    co_await AnimateScaleAsync(from, to, linked);
    if (to == engine::Vector3(0.0f)) SetPortalActive(false);
  } catch (...) {
    if (generation == animationGeneration) isAnimating = false;
    throw;
  }
  if (generation == animationGeneration) isAnimating = false;
}

engine::Task<void> PortalAnimator::AnimateScaleAsync(engine::Vector3 from, engine::Vector3 to,
                                                     engine::CancellationToken cancellation) {
  const std::shared_ptr<PortalAnimator> self = shared_from_this();
  float timer = 0.0f;
  while (timer < settings.duration) {
    // Time advances before the curve is read, so the ratio can pass 1. With a duration of 1 and
    // frames of 0.4 s it goes 0.4, 0.8, 1.2, and the line after the loop then sets the exact end
    // scale.
    timer += world.time().deltaTime;
    const float value = settings.animationCurve.Evaluate(timer / settings.duration);
    SetScale(from + (to - from) * value);
    co_await engine::EndOfFrame(world, cancellation);
  }
  SetScale(to);
}

void PortalAnimator::SetVisibility(bool visible) {
  // Must come first, or a running animation could write its next scale over the one set here.
  StopAnimation();
  isVisible = visible;
  SetScale(visible ? settings.targetScale : engine::Vector3(0.0f));
  SetPortalActive(visible);
}

void PortalAnimator::StopAnimation() {
  // A stopped animation no longer runs, whenever its task gets to unwind.
  if (isAnimating) {
    ++animationGeneration;
    isAnimating = false;
  }
  // A finished animation leaves its source in place, so this part also runs when nothing is
  // animating.
  if (!animationCancellationTokenSource) return;
  animationCancellationTokenSource->Cancel();
  animationCancellationTokenSource->Dispose();
  animationCancellationTokenSource.reset();
}

void PortalAnimator::SetScale(const engine::Vector3& scale) {
  if (portalTransform) portalTransform->SetLocalScale(scale);
}

void PortalAnimator::SetPortalActive(bool active) {
  if (portalTransform) portalTransform->gameObject().SetActive(active);
}

}  // namespace game
