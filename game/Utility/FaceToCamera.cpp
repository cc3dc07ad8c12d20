/*
 * Turns an object along the line between it and the main camera. Start looks the camera up once;
 * then either the physics step or the late update, as useFixedUpdate picks, passes the interval
 * test and reaches Face. Face forms a direction, makes a rotation from it, puts locked angles back
 * and writes the transform.
 */
#include "game/Utility/FaceToCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace game {

void FaceToCamera::Start() { mainCamera = engine::Camera::Main(world()); }

void FaceToCamera::FixedUpdate() {
  if (useFixedUpdate && mainCamera) UpdateRotation();
}

void FaceToCamera::LateUpdate() {
  if (!useFixedUpdate && mainCamera) UpdateRotation();
}

float FaceToCamera::Now() const { return static_cast<float>(world().time().time); }

bool FaceToCamera::ShouldSkipUpdate() const { return updateInterval > 0.0f && Now() - lastUpdateTime < updateInterval; }

void FaceToCamera::UpdateRotation() {
  if (!mainCamera || ShouldSkipUpdate()) return;
  Face();
}

void FaceToCamera::ForceUpdate() {
  lastUpdateTime = 0.0f;
  if (mainCamera) Face();
}

void FaceToCamera::Face() {
  // Stored before the zero test, so a camera at the object's own position still uses up the
  // interval.
  lastUpdateTime = Now();
  const engine::Vector3 direction = GetTargetDirection();
  if (engine::Vec::Equals(direction, engine::Vec::zero)) return;
  engine::Quaternion rotation = GetTargetRotation(direction);
  ApplyRotationConstraints(rotation);
  transform().SetRotation(rotation);
}

engine::Vector3 FaceToCamera::GetTargetDirection() const {
  if (!mainCamera) return engine::Vec::zero;
  const engine::Vector3 p = transform().position();
  const engine::Vector3 c = mainCamera->transform().position();
  switch (rotationType) {
    case RotationType::BillboardY:
      // Without x the direction stays in the YZ plane: object (3, 2, 5) and camera (1, 0, 0) give
      // (0, 2, 5).
      return {0.0f, p.y - c.y, p.z - c.z};
    case RotationType::InverseLookAt:
      return c - p;
    case RotationType::FreeRotation:
    case RotationType::LookAtCamera:
      break;
  }
  // Points from the camera to the object, the opposite of InverseLookAt.
  return p - c;
}

engine::Quaternion FaceToCamera::GetTargetRotation(const engine::Vector3& direction) const {
  return engine::Quat::LookRotation(direction, engine::Vec::up);
}

void FaceToCamera::ApplyRotationConstraints(engine::Quaternion& rotation) const {
  if (!lockX && !lockY && !lockZ) return;
  const engine::Vector3 target = engine::Quat::ToEuler(rotation);
  // Read before Face writes the new rotation. With lockY, current (10, 20, 0) and target (30, 40,
  // 0) give (30, 20, 0).
  const engine::Vector3 current = engine::Quat::ToEuler(transform().rotation());
  rotation =
      engine::Quat::Euler(lockX ? current.x : target.x, lockY ? current.y : target.y, lockZ ? current.z : target.z);
}

}  // namespace game
