#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/ReflectedProperty.h"

namespace engine {

class World;

// The rectangle of a UI object, laid out against its parent's RectTransform (or against a zero-size parent
// rectangle at the origin when there is none). It sits next to the object's Transform and keeps the
// Transform's local x/y in step: the Transform stays the one truth for the position, so code that moves the
// Transform directly and code that sets anchoredPosition see the same widget.
//
// Units: local units of the parent. On a screen-overlay canvas one unit is one pixel at scale factor 1 and a
// widget's world position is its screen position (origin lower left, y up).
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's RectTransform, added when it has none; the object's transform stays where it is.
  static RectTransform& Of(GameObject& object);
  // A new object with a RectTransform at anchored position zero, under parent (nullptr: a root of the
  // active scene).
  static RectTransform& Create(World& world, std::string name, RectTransform* parent = nullptr);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  // Size beyond the anchors' span: the full size for point anchors, an inset/outset for stretched ones.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);
  // The pivot's offset from the anchor reference point (the anchors' span sampled at the pivot).
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& value);
  // Corner offsets from the anchors: lower-left and upper-right.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& value);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& value);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this object's local space, relative to its pivot.
  Rect rect() const;
  // The rectangle's corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // The rectangle on screen, in pixels: its corners seen through the camera of the canvas above (none for
  // an overlay, whose world x/y are pixels), boxed.
  Rect screenRect() const;

  // The parent's RectTransform, or nullptr when the parent has none (or there is no parent).
  RectTransform* parentRect() const;

  // The anchored position is read last, against the anchors, pivot and size just read; without it the
  // object's transform position stays as the content gives it.
  template <class V>
  void Reflect(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    ReflectedProperty<Vector2> anchored([this] { return anchoredPosition(); },
                                        [this](const Vector2& p) { SetAnchoredPosition(p); });
    v("anchoredPosition", anchored);
  }

 private:
  struct Snapshot;
  template <class F>
  void ChangeGeometry(F&& change);
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
