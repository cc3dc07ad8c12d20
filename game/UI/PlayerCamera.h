#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "game/Gameplay/IFollowCamera.h"

namespace game {

// The level camera's follow behaviour: a fixed offset from its target, reached by a speed-limited smooth
// approach, optionally kept inside a rectangle of the ground plane.
class PlayerCamera : public engine::Component, public IFollowCamera {
 public:
  // Editor fields.
  engine::Ref<engine::Transform> target;
  bool findTargetAutomatically = true;
  std::string targetTag = "Player";
  float followSpeed = 5.0f;
  engine::Vector3 offset{0.0f, 10.0f, -5.0f};
  // Keep the offset the camera has in the scene instead of `offset`.
  bool maintainOffset = true;
  float dampingFactor = 0.95f;
  float smoothFactor = 0.5f;
  bool useBoundaries = false;
  float minX = -50.0f;
  float maxX = 50.0f;
  float minZ = -50.0f;
  float maxZ = 50.0f;

  engine::Transform* Target() const { return target.Get(); }
  const engine::Vector3& InitialOffset() const { return initialOffset; }
  const engine::Vector3& TargetPosition() const { return targetPosition; }

  void Initialize();
  // Follows `newTarget` from now on, with the offset measured again.
  void Initialize(engine::Transform* newTarget) override;
  void FindTarget();
  void InitializeOffset();
  // No jump: the current offset is kept when maintainOffset is set.
  void SetTarget(engine::Transform* newTarget);
  void SetOffset(const engine::Vector3& newOffset);
  void SetHeight(float height);
  void SetZoom(float zoomLevel);

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("findTargetAutomatically", findTargetAutomatically);
    v("targetTag", targetTag);
    v("followSpeed", followSpeed);
    v("offset", offset);
    v("maintainOffset", maintainOffset);
    v("dampingFactor", dampingFactor);
    v("smoothFactor", smoothFactor);
    v("useBoundaries", useBoundaries);
    v("minX", minX);
    v("maxX", maxX);
    v("minZ", minZ);
    v("maxZ", maxZ);
  }

 protected:
  void Start() override { Initialize(); }
  void LateUpdate() override;

 private:
  engine::Vector3 velocity{0.0f, 0.0f, 0.0f};
  engine::Vector3 initialOffset{0.0f, 0.0f, 0.0f};
  engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace game
