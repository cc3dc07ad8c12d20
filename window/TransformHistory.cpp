/*
 * Keeps earlier poses by transform address and blends them towards the current ones.
 */
#include "window/TransformHistory.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace window {

// The life token tells this transform from a later one at the same address.
void TransformHistory::Remember(const engine::Transform& transform) {
  previous_[&transform] = Entry{{transform.position(), transform.rotation()}, transform.LifeToken()};
}

DrawnPose TransformHistory::Interpolated(const engine::Transform& transform, float alpha) const {
  const DrawnPose now{transform.position(), transform.rotation()};
  const auto found = previous_.find(&transform);
  // From alpha 1 on, the current pose is returned exactly, without blending.
  if (found == previous_.end() || found->second.alive.expired() || alpha >= 1.0f) return now;
  const DrawnPose& before = found->second.pose;
  const float t = alpha <= 0.0f ? 0.0f : alpha;
  return {glm::mix(before.position, now.position, t), glm::slerp(before.rotation, now.rotation, t)};
}

}  // namespace window
