/*
 * Moves the camera after its target in LateUpdate. Initialize settles the target and
 * initialOffset; each frame then adds initialOffset or `offset`, depending on maintainOffset, to
 * the target's position, smooths towards that point and applies the optional bounds. The smoothing
 * keeps its state in `velocity` between frames.
 */
#include "game/UI/PlayerCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec.h"

namespace game {

void PlayerCamera::Initialize() {
  if (findTargetAutomatically) FindTarget();
  InitializeOffset();
}

void PlayerCamera::Initialize(engine::Transform* newTarget) {
  target = newTarget;
  InitializeOffset();
}

void PlayerCamera::FindTarget() {
  // A target that is already assigned wins over the tag search.
  if (target) return;
  if (engine::GameObject* found = world().FindWithTag(targetTag)) {
    target = &found->transform();
    engine::Log::Info("Camera automatically found target: " + found->name());
  } else {
    engine::Log::Warning("No target with tag '" + targetTag + "' found for camera to follow!");
  }
}

void PlayerCamera::InitializeOffset() {
  if (maintainOffset && target) {
    // The camera stays where it is: at (0, 10, -5) with a target at (2, 0, 3), the offset becomes
    // (-2, 10, -8).
    initialOffset = transform().position() - target->position();
    return;
  }
  initialOffset = offset;
  if (target) transform().SetPosition(target->position() + initialOffset);
}

void PlayerCamera::SetTarget(engine::Transform* newTarget) {
  target = newTarget;
  if (maintainOffset && newTarget != nullptr) initialOffset = transform().position() - newTarget->position();
}

void PlayerCamera::SetOffset(const engine::Vector3& newOffset) {
  offset = newOffset;
  // LateUpdate reads initialOffset in this mode, so changing `offset` alone would have no effect.
  if (maintainOffset && target) initialOffset = newOffset;
}

void PlayerCamera::SetHeight(float height) { SetOffset({offset.x, height, offset.z}); }

// The sign is dropped: 8 and -8 both give z = -8.
void PlayerCamera::SetZoom(float zoomLevel) { SetOffset({offset.x, offset.y, -std::fabs(zoomLevel)}); }

void PlayerCamera::LateUpdate() {
  if (!target) return;
  const float deltaTime = world().time().deltaTime;
  targetPosition = target->position() + (maintainOffset ? initialOffset : offset);
  const engine::Vector3 previous = transform().position();
  const engine::Vector3 smoothed =
      engine::Vec::SmoothDamp(previous, targetPosition, velocity, smoothFactor, followSpeed, deltaTime);
  // This share of the step is taken back: 0.95 at 0.02 s gives 0.019, so 1.9% of the movement is
  // undone.
  const float t = engine::Mathf::Clamp01(dampingFactor * deltaTime);
  engine::Vector3 position = smoothed + (previous - smoothed) * t;
  if (useBoundaries) {
    position.x = engine::Mathf::Clamp(position.x, minX, maxX);
    position.z = engine::Mathf::Clamp(position.z, minZ, maxZ);
  }
  transform().SetPosition(position);
}

}  // namespace game
