#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;

// Result of a ray, sphere or capsule cast. The collider pointer is valid for the duration of the caller's
// current call; keep a Ref<Collider> to hold on to it longer.
struct RaycastHit {
  Vector3 point{0.0f, 0.0f, 0.0f};
  Vector3 normal{0.0f, 0.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

}  // namespace engine
