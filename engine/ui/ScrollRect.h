#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/reflect/EnumName.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine {

class RectTransform;

enum class MovementType {
  Unrestricted,  // the content may leave the viewport
  Elastic,       // it may be pulled past an edge and springs back
  Clamped,       // it stops at the edges
};
inline std::span<const EnumName<MovementType>> EnumNames(MovementType) {
  static constexpr EnumName<MovementType> names[] = {{MovementType::Unrestricted, "Unrestricted"},
                                                     {MovementType::Elastic, "Elastic"},
                                                     {MovementType::Clamped, "Clamped"}};
  return names;
}

// A viewport onto a larger content rectangle that the player drags; the content keeps gliding after release
// (inertia) and, when elastic, springs back inside the edges. Positions are measured in the viewport's local
// space. Normalised positions run 0..1 on each axis: 0 is the left or bottom end, 1 the right or top end.
// Moves in LateUpdate on unscaled time, so a paused game still scrolls.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Raised with the normalised position whenever the content or the viewport moved.
  BindableEvent<Vector2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The visible window; the ScrollRect's own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Spring time of the elastic return, in seconds.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // Fraction of the velocity kept after one second of gliding.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  // Viewport units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2(0.0f); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  // Moves the content at once and stops its glide on that axis. Values outside 0..1 move past the edges.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // The part of a widget's screen rectangle that shows through the viewports of the scroll views above it
  // (pointers reach nothing of a scroll view's content outside its viewport); false when none of it shows.
  static bool VisibleScreenRect(const RectTransform& rect, Rect& visible);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  template <class V>
  void Reflect(V& v) {
    v("content", content_);
    v("viewport", viewport_);
    v("horizontal", horizontal_);
    v("vertical", vertical_);
    v("movementType", movementType_);
    v("elasticity", elasticity_);
    v("inertia", inertia_);
    v("decelerationRate", decelerationRate_);
    v("onValueChanged", onValueChanged);
    v.Method("StopMovement", &ScrollRect::StopMovement);
    v.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    v.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // Content and viewport rectangles in viewport space; a content smaller than the view counts as the view's
  // size, so it never scrolls.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // The content's pivot in viewport space.
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 position);
  // What it takes to bring the content back within the view after moving it by delta.
  Vector2 CalculateOffset(const Vector2& delta) const;
  bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
  void RememberState();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vector2 velocity_{0.0f, 0.0f};
  bool dragging_ = false;
  Vector2 pointerStartCursor_{0.0f, 0.0f};
  Vector2 contentStartPosition_{0.0f, 0.0f};
  Vector2 previousPosition_{0.0f, 0.0f};
  Bounds previousView_;
  Bounds previousContent_;
};

}  // namespace engine
