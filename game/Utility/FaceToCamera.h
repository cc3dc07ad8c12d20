#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "game/Utility/RotationType.h"

namespace game {

// Turns its object to face the main camera, after the frame's updates (or in the physics step), at most
// once per updateInterval seconds of game time.
class FaceToCamera : public engine::Component {
 public:
  RotationType rotationType = RotationType::FreeRotation;
  // Keep the object's current Euler angle on that axis.
  bool lockX = false;
  bool lockY = false;
  bool lockZ = false;
  bool useFixedUpdate = false;
  // Minimum game time between two updates; 0 or less updates every time.
  float updateInterval = 0.1f;
  // Found when the component starts.
  engine::Ref<engine::Camera> mainCamera;
  // Game time of the last update.
  float lastUpdateTime = 0.0f;

  // Faces the camera unless the interval has not passed yet.
  void UpdateRotation();
  bool ShouldSkipUpdate() const;
  // From the object towards the camera's side as the rotation type says; zero without a camera.
  engine::Vector3 GetTargetDirection() const;
  engine::Quaternion GetTargetRotation(const engine::Vector3& direction) const;
  // Locked axes keep the object's current Euler angles (degrees in [0, 360)).
  void ApplyRotationConstraints(engine::Quaternion& rotation) const;
  void SetRotationType(RotationType type) { rotationType = type; }
  // Faces the camera now, whatever the interval.
  void ForceUpdate();

  template <class V>
  void Reflect(V& v) {
    v("rotationType", rotationType);
    v("lockX", lockX);
    v("lockY", lockY);
    v("lockZ", lockZ);
    v("useFixedUpdate", useFixedUpdate);
    v("updateInterval", updateInterval);
  }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  float Now() const;
  // Steps after the interval test: remember the time, then turn unless the direction is zero.
  void Face();
};

}  // namespace game
