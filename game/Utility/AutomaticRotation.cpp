/*
 * Turns the object once by a random amount at the start, then by a frame-time-scaled step in each
 * Update.
 */
#include "game/Utility/AutomaticRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"

namespace game {

void AutomaticRotation::Start() {
  if (engine::Vec::Equals(initialRandomRotationRange, engine::Vec::zero)) return;
  engine::Random& random = world().random();
  const engine::Vector3& r = initialRandomRotationRange;
  // Each range is symmetric: a y of 30 draws between -30 and 30 degrees.
  const engine::Vector3 angles(random.Range(-r.x, r.x), random.Range(-r.y, r.y), random.Range(-r.z, r.z));
  transform().Rotate(angles, useLocalSpace ? engine::Space::Self : engine::Space::World);
}

void AutomaticRotation::Update() {
  // Normalising makes the vector give direction only, so (0, 2, 0) turns no faster than (0, 1, 0).
  // At speed 100, a 0.02 second frame turns 2 degrees.
  const engine::Vector3 axis = engine::Vec::Normalized(rotationVector);
  const float degrees = speed * world().time().deltaTime * (reverseDirection ? -1.0f : 1.0f);
  transform().Rotate(axis * degrees, useLocalSpace ? engine::Space::Self : engine::Space::World);
}

}  // namespace game
