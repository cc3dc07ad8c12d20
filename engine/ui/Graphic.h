#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// A visible widget (image, text): a colour, its rectangle and whether pointer events can hit it. Only
// graphics are hit by the event system's raycast; a widget without one lets pointer events through.
class Graphic : public Component {
 public:
  ~Graphic() override = default;

  const Color& color() const { return color_; }
  void SetColor(const Color& value) { color_ = value; }
  // The alpha drawn: colour alpha times the canvas groups above.
  float EffectiveAlpha() const;
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The object's RectTransform (added when it has none).
  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) the object; nullptr when the widget is not under a canvas.
  Canvas* canvas() const;

  // Whether a screen point falls on this widget for the given event camera (nullptr: overlay).
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

  template <class V>
  void Reflect(V& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
  }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
