#pragma once

// Implementation helpers behind Vec.h; not part of its contract.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"

namespace engine::Vec {

namespace detail {
template <glm::length_t L>
using V = glm::vec<L, float, glm::defaultp>;
template <glm::length_t L>
using VD = glm::vec<L, double, glm::defaultp>;

// In double, so vectors whose squared length would overflow a float still measure right.
template <glm::length_t L>
double LengthD(const V<L>& v) {
  return glm::length(VD<L>(v));
}

template <glm::length_t L>
V<L> Normalized(const V<L>& v) {
  const double mag = LengthD(v);
  if (mag <= 1e-5) return V<L>(0.0f);
  return V<L>(VD<L>(v) / mag);
}

template <glm::length_t L>
V<L> MoveTowards(const V<L>& current, const V<L>& target, float maxDistanceDelta) {
  const V<L> toTarget = target - current;
  const float sqrDistance = glm::dot(toTarget, toTarget);
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <glm::length_t L>
V<L> ClampMagnitude(const V<L>& v, float maxLength) {
  maxLength = Mathf::Max(0.0f, maxLength);
  const double mag = LengthD(v);
  if (mag <= maxLength) return v;
  return V<L>(VD<L>(v) / mag * static_cast<double>(maxLength));
}

// Unsigned angle by Kahan's formula: accurate for tiny and near-180 degree angles, unlike acos of a dot.
template <glm::length_t L>
float Angle(const V<L>& from, const V<L>& to) {
  const VD<L> a(from);
  const VD<L> b(to);
  const double la = glm::length(a);
  const double lb = glm::length(b);
  if (la * lb < 1e-15) return 0.0f;
  const double y = glm::length(a * lb - b * la);
  const double x = glm::length(a * lb + b * la);
  return static_cast<float>(2.0 * std::atan2(y, x) * (180.0 / 3.14159265358979323846));
}

template <glm::length_t L>
V<L> SmoothDamp(const V<L>& current, V<L> target, V<L>& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V<L> originalTarget = target;
  const float maxChange = Mathf::Max(0.0f, maxSpeed) * smoothTime;
  V<L> change = current - target;
  const float sqrMag = glm::dot(change, change);
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  target = current - change;
  const V<L> temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  V<L> output = target + (change + temp) * exp;
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    // Passed the target: stop on it.
    output = originalTarget;
    currentVelocity = V<L>(0.0f);
  }
  return output;
}

// Rotates unit vector a towards unit vector b by fraction t of the angle between them (t may be outside [0, 1]).
// Opposite vectors turn about an arbitrary perpendicular axis.
inline glm::dvec3 RotateUnit(const glm::dvec3& a, const glm::dvec3& b, double t) {
  const double d = glm::clamp(glm::dot(a, b), -1.0, 1.0);
  glm::dvec3 perpendicular = b - a * d;
  const double angle = std::atan2(glm::length(perpendicular), d) * t;
  if (glm::dot(perpendicular, perpendicular) < 1e-24) {
    if (d > 0.0) return a;
    perpendicular = glm::cross(a, glm::dvec3(1.0, 0.0, 0.0));
    if (glm::dot(perpendicular, perpendicular) < 1e-12) perpendicular = glm::cross(a, glm::dvec3(0.0, 1.0, 0.0));
  }
  perpendicular = glm::normalize(perpendicular);
  return a * std::cos(angle) + perpendicular * std::sin(angle);
}
}  // namespace detail

}  // namespace engine::Vec
