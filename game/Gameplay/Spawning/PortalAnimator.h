#pragma once

#include <memory>

#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/tasks/Task.h"
#include "game/Gameplay/Spawning/PortalAnimationSettings.h"

namespace engine {
class World;
}

namespace game {

// Grows a portal's visual in and shrinks it away on game time. Held by a shared pointer: a running animation
// keeps its animator alive until it ends, so a location destroyed mid-animation leaves nothing dangling.
class PortalAnimator : public std::enable_shared_from_this<PortalAnimator> {
 public:
  // `portalTransform` may be null (a location without visuals): the animator then only keeps its state.
  PortalAnimator(engine::World& world, engine::Transform* portalTransform, PortalAnimationSettings settings);
  ~PortalAnimator();
  PortalAnimator(const PortalAnimator&) = delete;
  PortalAnimator& operator=(const PortalAnimator&) = delete;

  // Nothing while visible or animating; otherwise grows to targetScale after showDelay, then visible.
  engine::Task<void> ShowAsync(engine::CancellationToken cancellation);
  // Nothing unless visible and not animating; otherwise shrinks to zero after hideDelay, then hidden.
  engine::Task<void> HideAsync(engine::CancellationToken cancellation);
  // Jumps to shown or hidden at once, ending any animation.
  void SetVisibility(bool visible);
  void StopAnimation();
  void Dispose() { StopAnimation(); }

  engine::Task<void> AnimateAsync(engine::Vector3 from, engine::Vector3 to, float delay,
                                  engine::CancellationToken cancellation);
  // The curve is not clamped, so curves beyond 0..1 overshoot; the last scale is exactly `to`.
  engine::Task<void> AnimateScaleAsync(engine::Vector3 from, engine::Vector3 to,
                                       engine::CancellationToken cancellation);

  bool IsAnimating() const { return isAnimating; }
  bool IsVisible() const { return isVisible; }
  const PortalAnimationSettings& Settings() const { return settings; }

 private:
  void SetScale(const engine::Vector3& scale);
  void SetPortalActive(bool active);

  engine::World& world;
  engine::Ref<engine::Transform> portalTransform;
  PortalAnimationSettings settings;
  std::unique_ptr<engine::CancellationTokenSource> animationCancellationTokenSource;
  bool isAnimating = false;
  bool isVisible = false;
  // Tells the running animation from one that was stopped, so a stopped one's end changes nothing.
  unsigned animationGeneration = 0;
};

}  // namespace game
