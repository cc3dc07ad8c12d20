#pragma once

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/detail/VecDetail.h"

// Vector helpers over glm. Angles are in degrees. Functions that exist for both sizes have a Vector2 and a
// Vector3 overload sharing one implementation.
namespace engine::Vec {

// Equal when the squared distance is below 1e-10 (a distance of 1e-5).
inline bool Equals(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b) < 1e-10f; }
inline bool Equals(const Vector2& a, const Vector2& b) { return glm::dot(a - b, a - b) < 1e-10f; }

inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return static_cast<float>(detail::LengthD(v)); }
inline float Magnitude(const Vector2& v) { return static_cast<float>(detail::LengthD(v)); }
// Unit vector, or zero when the length is at most 1e-5.
inline Vector3 Normalized(const Vector3& v) { return detail::Normalized(v); }
inline Vector2 Normalized(const Vector2& v) { return detail::Normalized(v); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Moves by at most maxDistanceDelta without passing target.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}
inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

// Shortens v to maxLength if longer (a negative maxLength counts as 0).
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }
inline Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }

// Unsigned angle in degrees, [0, 180]; 0 when either vector is about zero.
inline float Angle(const Vector3& from, const Vector3& to) { return detail::Angle(from, to); }
inline float Angle(const Vector2& from, const Vector2& to) { return detail::Angle(from, to); }
// Angle signed by the side of axis that from x to lies on (positive when they agree; 0 counts as positive).
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}
// Positive counter-clockwise (x towards y).
inline float SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrMag = glm::dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return Vector3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / sqrMag);
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
// Mirrors inDirection about the plane with unit normal inNormal.
inline Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  return inDirection - 2.0f * glm::dot(inNormal, inDirection) * inNormal;
}
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
inline Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

// Critically damped spring towards target that never passes it; currentVelocity is the caller's state between
// calls. maxSpeed caps the speed (pass Mathf::Infinity for none).
inline Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
inline Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Interpolates direction along the arc and length linearly; t unclamped. Falls back to a straight line when
// either vector is about zero.
inline Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const double la = detail::LengthD(a);
  const double lb = detail::LengthD(b);
  if (la <= 1e-5 || lb <= 1e-5) return LerpUnclamped(a, b, t);
  const glm::dvec3 direction = detail::RotateUnit(glm::dvec3(a) / la, glm::dvec3(b) / lb, t);
  return Vector3(direction * (la + (lb - la) * t));
}
inline Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Turns current towards target by at most maxDegreesDelta and changes its length by at most maxMagnitudeDelta.
inline Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                             float maxMagnitudeDelta) {
  const double lc = detail::LengthD(current);
  const double lt = detail::LengthD(target);
  if (lc <= 1e-5 || lt <= 1e-5) return MoveTowards(current, target, maxMagnitudeDelta);
  const float length = Mathf::MoveTowards(static_cast<float>(lc), static_cast<float>(lt), maxMagnitudeDelta);
  const float angle = Angle(current, target);
  if (angle <= maxDegreesDelta || angle == 0.0f) return Vector3(glm::dvec3(target) / lt * static_cast<double>(length));
  // A negative delta turns away, but not beyond pointing opposite.
  const double t = Mathf::Max(maxDegreesDelta, angle - 180.0f) / angle;
  return Vector3(detail::RotateUnit(glm::dvec3(current) / lc, glm::dvec3(target) / lt, t) *
                 static_cast<double>(length));
}

}  // namespace engine::Vec
