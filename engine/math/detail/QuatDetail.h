#pragma once

// Implementation helpers behind Quat.h; not part of its contract.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"

namespace engine::Quat {

namespace detail {
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

inline glm::dquat AxisD(double degrees, const glm::dvec3& unitAxis) {
  const double half = degrees * kDegToRad * 0.5;
  const double s = std::sin(half);
  return glm::dquat(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// Wraps into [0, 360), also after rounding to float.
inline float Wrap360(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  wrapped += 0.0;  // -0 -> +0
  const float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

inline glm::dquat NormalizedD(const Quaternion& q) {
  const glm::dquat d(q);
  const double len = glm::length(d);
  if (!(len > 0.0) || !std::isfinite(len)) return glm::dquat(1.0, 0.0, 0.0, 0.0);
  return d / len;
}

// Rotation taking unit vector a to unit vector b by the shortest arc.
inline glm::dquat FromToUnit(const glm::dvec3& a, const glm::dvec3& b) {
  const double d = glm::dot(a, b);
  if (d < -1.0 + 1e-12) {
    // Opposite: half a turn about any perpendicular axis; prefer one that keeps up up.
    glm::dvec3 axis = glm::cross(a, glm::dvec3(1.0, 0.0, 0.0));
    if (glm::dot(axis, axis) < 1e-12) axis = glm::cross(a, glm::dvec3(0.0, 1.0, 0.0));
    axis = glm::normalize(axis);
    return glm::dquat(0.0, axis.x, axis.y, axis.z);
  }
  const glm::dvec3 c = glm::cross(a, b);
  return glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z));
}

inline bool UnitD(const Vector3& v, glm::dvec3& out) {
  const glm::dvec3 d(v);
  const double len = glm::length(d);
  if (!(len > 1e-12) || !std::isfinite(len)) return false;
  out = d / len;
  return true;
}

inline Quaternion SlerpD(const Quaternion& from, const Quaternion& to, double t) {
  const glm::dquat a = NormalizedD(from);
  glm::dquat b = NormalizedD(to);
  double d = glm::dot(a, b);
  if (d < 0.0) {  // shortest path
    b = -b;
    d = -d;
  }
  if (d > 1.0 - 1e-12) return Quaternion(glm::normalize(a * (1.0 - t) + b * t));
  const double theta = std::acos(d);
  const double s = std::sin(theta);
  return Quaternion(glm::normalize(a * (std::sin((1.0 - t) * theta) / s) + b * (std::sin(t * theta) / s)));
}
}  // namespace detail

}  // namespace engine::Quat
