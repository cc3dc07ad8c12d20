#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/detail/QuatDetail.h"

// Quaternion helpers. Angles are in degrees. Euler angles apply Z first, then X, then Y:
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). Positive x pitches forward
// down, positive y turns forward towards right. Work is done in double so round trips stay tight.
namespace engine::Quat {

inline Quaternion identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

inline Quaternion Euler(float x, float y, float z) {
  const glm::dquat q =
      detail::AxisD(y, {0.0, 1.0, 0.0}) * detail::AxisD(x, {1.0, 0.0, 0.0}) * detail::AxisD(z, {0.0, 0.0, 1.0});
  return Quaternion(q);
}
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler angles of q in degrees, each in [0, 360); x is within 90 of 0. At pitch +-90 (gimbal lock) the whole
// turn goes into y and z is 0.
inline Vector3 ToEuler(const Quaternion& q) {
  const glm::dquat n = detail::NormalizedD(q);
  const double w = n.w, x = n.x, y = n.y, z = n.z;
  // Entries of the rotation matrix R = Ry * Rx * Rz (row, column).
  const double r00 = 1.0 - 2.0 * (y * y + z * z);
  const double r01 = 2.0 * (x * y - w * z);
  const double r02 = 2.0 * (x * z + w * y);
  const double r10 = 2.0 * (x * y + w * z);
  const double r11 = 1.0 - 2.0 * (x * x + z * z);
  const double r12 = 2.0 * (y * z - w * x);
  const double r20 = 2.0 * (x * z - w * y);
  const double r21 = 2.0 * (y * z + w * x);
  const double r22 = 1.0 - 2.0 * (x * x + y * y);
  const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
  double pitch, yaw, roll;
  // Below this the float input carries no information about how the turn splits between yaw and roll.
  if (cosPitch > 1e-5) {
    pitch = std::atan2(-r12, cosPitch);
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  } else if (-r12 > 0.0) {  // looking straight down: only yaw - roll is defined
    pitch = detail::kPi / 2.0;
    yaw = std::atan2(r01 - r20, r00 + r21);
    roll = 0.0;
  } else {  // straight up: only yaw + roll is defined
    pitch = -detail::kPi / 2.0;
    yaw = std::atan2(-(r01 + r20), r00 - r21);
    roll = 0.0;
  }
  return {detail::Wrap360(pitch * detail::kRadToDeg), detail::Wrap360(yaw * detail::kRadToDeg),
          detail::Wrap360(roll * detail::kRadToDeg)};
}

// A zero axis gives identity.
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  glm::dvec3 unit;
  if (!detail::UnitD(axis, unit)) return identity();
  return Quaternion(detail::AxisD(degrees, unit));
}

inline Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  glm::dvec3 a, b;
  if (!detail::UnitD(from, a) || !detail::UnitD(to, b)) return identity();
  return Quaternion(detail::FromToUnit(a, b));
}

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward gives
// identity; an up parallel to forward (or zero) gives the shortest turn from world forward, so forward is
// still exact and nothing is NaN.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::up) {
  glm::dvec3 zAxis;
  if (!detail::UnitD(forward, zAxis)) return identity();
  const glm::dvec3 upD(up);
  glm::dvec3 xAxis = glm::cross(upD, zAxis);
  const double xLen = glm::length(xAxis);
  if (!(xLen > 1e-6 * glm::length(upD)) || !std::isfinite(xLen)) {
    return Quaternion(detail::FromToUnit({0.0, 0.0, 1.0}, zAxis));
  }
  xAxis /= xLen;
  const glm::dvec3 yAxis = glm::cross(zAxis, xAxis);
  return Quaternion(glm::normalize(glm::quat_cast(glm::dmat3(xAxis, yAxis, zAxis))));
}

inline float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
// Same rotation (q and -q are the same rotation).
inline bool Equals(const Quaternion& a, const Quaternion& b) { return Mathf::Abs(glm::dot(a, b)) > 1.0f - 1e-6f; }
// Zero-length quaternions normalise to identity.
inline Quaternion Normalize(const Quaternion& q) { return Quaternion(detail::NormalizedD(q)); }
inline Quaternion Inverse(const Quaternion& q) {
  const float sqrLen = glm::dot(q, q);
  if (!(sqrLen > 0.0f)) return identity();
  return glm::conjugate(q) / sqrLen;
}
inline Vector3 Multiply(const Quaternion& q, const Vector3& v) { return q * v; }

// Angle in degrees, [0, 180], of the rotation taking a to b.
inline float Angle(const Quaternion& a, const Quaternion& b) {
  const glm::dquat delta = glm::conjugate(detail::NormalizedD(a)) * detail::NormalizedD(b);
  const double vectorPart = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  return static_cast<float>(2.0 * std::atan2(vectorPart, std::abs(delta.w)) * detail::kRadToDeg);
}

// Shortest-path spherical interpolation; Slerp clamps t to [0, 1], SlerpUnclamped extrapolates.
inline Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) { return detail::SlerpD(a, b, t); }
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return detail::SlerpD(a, b, Mathf::Clamp01(t));
}
// Normalised linear interpolation along the shortest path; t clamped.
inline Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return Normalize(a * (1.0f - t) + b * t);
}
// Turns from towards to by at most maxDegreesDelta.
inline Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine::Quat
