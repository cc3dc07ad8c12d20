/*
 * Moves a content rectangle behind a viewport by drag, glide and spring. A drag records where the
 * cursor and the content started and OnDrag places the content from those two, while LateUpdate
 * measures a velocity from the movement and, once the drag ends, glides or springs with it.
 * CalculateOffset tells both of them how far the content is out of bounds. LateUpdate ends by
 * comparing the rectangles with the remembered ones, so a move is reported there and not at the
 * moment it is made.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// How far content pulled past an edge by overStretching actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result approaches viewSize but never reaches it. In a view of 100, a pull of 100 gives (1
  // - 1 / 1.55) * 100, about 35.5, and a pull of 1000 gives about 84.6.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* content) { content_.Reset(content); }

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* set = viewport_.Get()) return set;
  return gameObject().GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }

bool ScrollRect::VisibleScreenRect(const RectTransform& rect, Rect& visible) {
  Vector2 min = rect.screenRect().min();
  Vector2 max = rect.screenRect().max();
  const GameObject* target = &rect.gameObject();
  for (const GameObject* above = target->parent(); above != nullptr; above = above->parent()) {
    for (const ScrollRect* scroll : above->GetComponents<ScrollRect>()) {
      const RectTransform* viewport = scroll->viewport();
      // A scroll view clips only what lies under its viewport, so a scrollbar placed beside the
      // viewport is not cut by it.
      if (viewport == nullptr || !target->transform().IsChildOf(viewport->transform())) continue;
      const Rect view = viewport->screenRect();
      min = glm::max(min, view.min());
      max = glm::min(max, view.max());
    }
  }
  // Raising max to min turns a negative overlap into an empty rectangle: min.x 50 with max.x 30
  // becomes 50..50. The result is written even when false is returned.
  visible = Rect::MinMax(min, glm::max(min, max));
  return max.x > min.x && max.y > min.y;
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (content() == nullptr || viewport() == nullptr) return 0.0f;
  const Bounds view = ViewBounds();
  const Bounds contentBounds = ContentBounds();
  const float hidden = contentBounds.size()[axis] - view.size()[axis];
  // With nothing hidden the division below has no meaning, so the answer is simply one end or the
  // other.
  if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f))
    return view.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
  // A view of 0..100 over content at -50..150 hides 100 units, and (0 + 50) / 100 gives 0.5.
  return (view.min[axis] - contentBounds.min[axis]) / hidden;
}

// Writes the transform directly instead of using SetContentPosition, so it also moves an axis
// whose dragging is switched off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (content() == nullptr || viewport() == nullptr || std::isnan(value)) return;
  const Bounds view = ViewBounds();
  const Bounds contentBounds = ContentBounds();
  const float hidden = contentBounds.size()[axis] - view.size()[axis];
  // The inverse of NormalizedPosition: with a view starting at 0 and 100 units hidden, 0.25 wants
  // the content to start at -25. If it starts at -50 now, delta is 25.
  const float delta = (view.min[axis] - value * hidden) - contentBounds.min[axis];
  if (std::abs(delta) > 1e-4f) {
    Vector2 move(0.0f);
    move[axis] = delta;
    const Transform& viewTransform = viewport()->transform();
    Transform& contentTransform = content()->transform();
    // The move is measured in viewport units, while the position set here is in world space, hence
    // the conversion.
    contentTransform.SetPosition(contentTransform.position() + viewTransform.TransformVector(Vector3(move, 0.0f)));
  }
  velocity_[axis] = 0.0f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect r = viewport()->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const Transform& viewTransform = viewport()->transform();
  Bounds bounds;
  bool first = true;
  // The content may be scaled or rotated against the viewport, so the box is grown around its
  // converted corners. The first corner seeds it, otherwise the origin would be included.
  for (const Vector3& corner : content()->GetWorldCorners()) {
    const Vector3 local = viewTransform.InverseTransformPoint(corner);
    const Vector2 p(local.x, local.y);
    bounds.min = first ? p : glm::min(bounds.min, p);
    bounds.max = first ? p : glm::max(bounds.max, p);
    first = false;
  }
  // A content smaller than the view is treated as the view's size, placed by its pivot: it then has no
  // hidden part to scroll and springs back to where its pivot says.
  const Bounds view = ViewBounds();
  const Vector2 pivot = content()->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = view.size()[axis] - bounds.size()[axis];
    if (excess <= 0.0f) continue;
    // The edge on the pivot's side stays put. Content at 0..60 in a view of 0..100 has an excess
    // of 40: pivot 0 gives center 50 and bounds 0..100, pivot 1 gives center 10 and bounds
    // -40..60.
    const float center = (bounds.min[axis] + bounds.max[axis]) * 0.5f - excess * (pivot[axis] - 0.5f);
    bounds.min[axis] = center - view.size()[axis] * 0.5f;
    bounds.max[axis] = center + view.size()[axis] * 0.5f;
  }
  return bounds;
}

Vector2 ScrollRect::ContentPosition() const {
  const Vector3 local = viewport()->transform().InverseTransformPoint(content()->transform().position());
  return {local.x, local.y};
}

void ScrollRect::SetContentPosition(Vector2 position) {
  const Vector2 current = ContentPosition();
  // A locked axis takes its current value, so its delta is zero whatever the drag or glide asked
  // for.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  const Vector2 delta = position - current;
  if (delta == Vector2(0.0f)) return;
  Transform& contentTransform = content()->transform();
  contentTransform.SetPosition(contentTransform.position() +
                               viewport()->transform().TransformVector(Vector3(delta, 0.0f)));
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  Bounds contentBounds = ContentBounds();
  // Only the measured box is shifted, which lets callers test a move before making it. Content at
  // -50..150 moved by 70 would start at 20 in a view of 0..100, so the offset is -20.
  contentBounds.min += delta;
  contentBounds.max += delta;
  if (horizontal_) {
    // ContentBounds is never smaller than the view, so at most one edge per axis can be inside it
    // and the order of the tests does not matter.
    if (contentBounds.min.x > view.min.x) {
      offset.x = view.min.x - contentBounds.min.x;
    } else if (contentBounds.max.x < view.max.x) {
      offset.x = view.max.x - contentBounds.max.x;
    }
  }
  if (vertical_) {
    if (contentBounds.max.y < view.max.y) {
      offset.y = view.max.y - contentBounds.max.y;
    } else if (contentBounds.min.y > view.min.y) {
      offset.y = view.min.y - contentBounds.min.y;
    }
  }
  return offset;
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), eventData.position,
                                                                  eventData.pressEventCamera.Get(), local);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
  if (content() == nullptr || viewport() == nullptr) return;
  // If the cursor cannot be placed on the viewport's plane, no drag starts and OnDrag ignores the
  // moves that follow.
  if (!LocalCursor(eventData, pointerStartCursor_)) return;
  // Catching a gliding list stops it.
  velocity_ = Vector2(0.0f);
  contentStartPosition_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
  if (content() == nullptr || viewport() == nullptr) return;
  Vector2 cursor;
  if (!LocalCursor(eventData, cursor)) return;
  // Counted from the start of the drag rather than from the last event, so the rubber effect
  // applies to the whole pull and errors do not add up.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartCursor_);
  const Vector2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
      // The offset has already put the content back on the edge; this lets part of the pull
      // through again. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // The velocity is kept, since LateUpdate glides with it from here on.
  dragging_ = false;
}

void ScrollRect::OnEnable() {
  // Without this baseline the next LateUpdate would compare against old or zeroed rectangles and
  // raise onValueChanged, and a drag would measure its speed from a wrong position.
  if (content() != nullptr && viewport() != nullptr) RememberState();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (content() == nullptr || viewport() == nullptr) return;
  const float dt = world().time().unscaledDeltaTime;
  const Vector2 offset = CalculateOffset(Vector2(0.0f));
  // The measured velocity divides by dt, so a frame without elapsed time moves nothing.
  if (dt > 0.0f) {
    if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
      const Vector2 start = ContentPosition();
      Vector2 position = start;
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
          // The spring starts from the glide's speed, so content that runs past an edge slows down
          // and returns without a jerk.
          float speed = velocity_[axis];
          position[axis] =
              Mathf::SmoothDamp(start[axis], start[axis] + offset[axis], speed, elasticity_, Mathf::Infinity, dt);
          if (std::abs(speed) < 1.0f) speed = 0.0f;
          velocity_[axis] = speed;
        } else if (inertia_) {
          // The power makes the slowdown independent of frame rate: at a rate of 0.135, two steps
          // of half a second each keep about 0.367, together 0.135.
          velocity_[axis] *= std::pow(decelerationRate_, dt);
          if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0.0f;
        }
      }
      // The content has not moved yet, so the planned move is passed in and corrected before it is
      // applied.
      if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - start);
      SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
      // previousPosition_ must still hold the last remembered position here, so this has to run
      // before RememberState below.
      const Vector2 measured = (ContentPosition() - previousPosition_) / dt;
      // Blending evens out jerky pointer input: a frame of 0.02 s goes 20% of the way to the
      // measured speed, and one of 0.1 s or more takes it whole. Holding the pointer still
      // measures zero, so the glide fades before release.
      velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
  }
  if (!horizontal_) velocity_.x = 0.0f;
  if (!vertical_) velocity_.y = 0.0f;
  if (ViewBounds() != previousView_ || ContentBounds() != previousContent_ || ContentPosition() != previousPosition_) {
    // Remembered before listeners run, so if one of them moves the content, the next LateUpdate
    // sees the difference and reports it.
    RememberState();
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::RememberState() {
  previousView_ = ViewBounds();
  previousContent_ = ContentBounds();
  previousPosition_ = ContentPosition();
}

}  // namespace engine
