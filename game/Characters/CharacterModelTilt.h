#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

// Leans a character's model towards or away from the camera so that it reads better from the fixed camera
// angle: facing away it leans forward by tiltAngle, facing the camera it leans back, sideways it rolls. Sits
// on the model object, below the root that movement turns.
class CharacterModelTilt : public engine::Component {
 public:
  // Editor fields; the editor keeps the angle within 0..45 degrees.
  float tiltAngle = 15.0f;
  // Default: this object's parent.
  engine::Ref<engine::Transform> characterRoot;
  // Default: this object's transform.
  engine::Ref<engine::Transform> modelTransform;

  engine::Ref<engine::Camera> mainCamera;

  template <class V>
  void Reflect(V& v) {
    v("tiltAngle", tiltAngle);
    v("characterRoot", characterRoot);
    v("modelTransform", modelTransform);
  }

 protected:
  void Start() override;
  // After the other updates, so after movement has turned the root.
  void LateUpdate() override;
};

}  // namespace game
