#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// One rising text over a world point on a screen-space overlay canvas: fully shown for the first half of its
// lifetime, then fading out, then destroyed.
class UpgradeFeedbackUI : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<engine::Text> feedbackText;
  // Canvas units per second.
  float floatSpeed = 20.0f;
  float lifetime = 1.5f;

  engine::Ref<engine::RectTransform> rectTransform;
  float timer = 0.0f;
  engine::Ref<engine::Canvas> parentCanvas;
  bool isActive = false;
  engine::Vector3 towerWorldPosition{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> targetCamera;
  engine::Vector2 initialOffset{0.0f, 0.0f};
  float verticalOffset = 0.0f;

  void Show(const std::string& upgradeText, const engine::Vector3& worldPosition, engine::Camera* camera,
            const engine::Vector2& offset);
  void Hide();

  template <class V>
  void Reflect(V& v) {
    v("feedbackText", feedbackText);
    v("floatSpeed", floatSpeed);
    v("lifetime", lifetime);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The projected world point plus the offset and the distance risen, in the canvas's local space.
  void UpdatePosition();
  void SetOpacity(float alpha);
};

}  // namespace game
