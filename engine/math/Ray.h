#pragma once

#include "engine/math/MathTypes.h"
#include "engine/math/Vec.h"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin{0.0f, 0.0f, 0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  constexpr Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(Vec::Normalized(direction_)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
