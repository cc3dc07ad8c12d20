#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Fits its own rectangle to the device's safe area once, when it wakes; later changes are not followed.
class SimpleSafeArea : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;

  // Anchors the rectangle to the safe area as shares of the screen, with zero offsets. A screen without a
  // size changes nothing.
  static void Fit(engine::RectTransform& rect, const engine::Rect& safeArea, const engine::Vector2& screenSize);

  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override;
};

}  // namespace game
