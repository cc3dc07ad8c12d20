/*
 * Holds the reflected curve, timing and full size that a portal animation reads for both growing
 * and shrinking.
 */
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"

namespace game {

// How a portal grows in and shrinks away.
struct PortalAnimationSettings {
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // Seconds of scaling, not counting the delay; at zero the scale jumps straight to its end value.
  float duration = 1.0f;
  engine::Vector3 targetScale{1.0f, 1.0f, 1.0f};
  float showDelay = 0.0f;
  float hideDelay = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("animationCurve", animationCurve);
    v("duration", duration);
    v("targetScale", targetScale);
    v("showDelay", showDelay);
    v("hideDelay", hideDelay);
  }
};

}  // namespace game
