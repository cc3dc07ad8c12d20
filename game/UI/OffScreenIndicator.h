#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A marker at the edge of the screen standing for a world point out of view, on a screen-space overlay
// canvas (positions in screen pixels). Placed at once when taken, it glides after its point from then on.
class OffScreenIndicator : public engine::Component {
 public:
  // Margin kept from the screen's edges, as a share of its size.
  static constexpr float kEdgeMin = 0.05f;
  static constexpr float kEdgeMax = 0.95f;

  // Editor fields.
  engine::Ref<engine::RectTransform> arrow;
  float smoothSpeed = 5.0f;
  float rotationSpeed = 10.0f;

  engine::Vector3 targetWorldPosition{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> camera1;

  // Whether a world point is out of the camera's view: outside the viewport, or behind the camera.
  static bool IsOffScreen(const engine::Camera& camera, const engine::Vector3& worldPosition);
  // Where a marker for the world point stands, in screen pixels, within the edge margin. A point behind the
  // camera is placed on the side it lies on, at the edge, not where the mirrored projection would put it.
  static engine::Vector2 MarkerScreenPoint(const engine::Camera& camera, const engine::Vector3& worldPosition);

  void Initialize(const engine::Vector3& position) { targetWorldPosition = position; }
  // Places the marker for the target now, through the main camera of this moment.
  void UpdatePositionInstantly();

  template <class V>
  void Reflect(V& v) {
    v("arrow", arrow);
    v("smoothSpeed", smoothSpeed);
    v("rotationSpeed", rotationSpeed);
  }

 protected:
  void Start() override;
  // Covers min(smoothSpeed x frame time, 1) of the way to the wanted point; never turns.
  void Update() override;
};

}  // namespace game
