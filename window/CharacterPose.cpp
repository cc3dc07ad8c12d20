/*
 * Maps an animator state's name and normalized time to a world-space matrix that moves or tilts a
 * whole body. Shifts along the ground and tilt axes follow the root's rotation, and tilts pivot on
 * the root's position. Nothing is stored between calls.
 */
#include "window/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"

namespace window {

namespace {

constexpr float kLungeDistance = 0.6f;
constexpr float kBobHeight = 0.08f;
constexpr float kGatherLeanDegrees = 20.0f;
// A death falls over in the first part of its clip and lies still after.
constexpr float kFallPart = 0.6f;

// The product moves the pivot to the origin, rotates, then moves it back, so the pivot itself
// stays put.
engine::Matrix4x4 RotateAbout(const engine::Vector3& pivot, const engine::Vector3& axis, float radians) {
  engine::Matrix4x4 m = glm::translate(engine::Matrix4x4(1.0f), pivot);
  m = glm::rotate(m, radians, axis);
  return glm::translate(m, -pivot);
}

}  // namespace

engine::Matrix4x4 PoseOffset(const engine::AnimatorStateInfo& state, const DrawnPose& root) {
  const engine::Matrix4x4 identity(1.0f);
  const float t = std::max(0.0f, state.normalizedTime);
  const engine::Vector3 forward = root.rotation * engine::Vector3(0.0f, 0.0f, 1.0f);
  const engine::Vector3 right = root.rotation * engine::Vector3(1.0f, 0.0f, 0.0f);
  if (state.IsName("Attack")) {
    const float phase = std::min(t, 1.0f);
    // Half a sine wave: 0 at the start, 0.6 forward at half time and back to 0 at the end, where
    // the clamped phase holds it.
    return glm::translate(identity, forward * (kLungeDistance * std::sin(engine::Mathf::PI * phase)));
  }
  if (state.IsName("Death")) {
    const float fall = std::min(t / kFallPart, 1.0f);
    // Smoothstep, slow at both ends: at t = 0.3 fall and eased are both 0.5, a 45 degree tilt;
    // from 0.6 on it is 90.
    const float eased = fall * fall * (3.0f - 2.0f * fall);
    // Left-handed, so a positive turn about +X takes +Y towards +Z: the body falls forwards.
    return RotateAbout(root.position, right, eased * engine::Mathf::PI * 0.5f);
  }
  if (state.IsName("Run") || state.IsName("Walk")) {
    // The absolute value gives two bobs per cycle, peaking at t = 0.25 and 0.75.
    const float bob = std::abs(std::sin(2.0f * engine::Mathf::PI * t));
    return glm::translate(identity, engine::Vector3(0.0f, kBobHeight * bob, 0.0f));
  }
  if (state.IsName("Gather")) {
    const float lean = std::sin(engine::Mathf::PI * std::min(std::fmod(t, 1.0f), 1.0f));
    return RotateAbout(root.position, right, lean * kGatherLeanDegrees * engine::Mathf::Deg2Rad);
  }
  return identity;
}

}  // namespace window
