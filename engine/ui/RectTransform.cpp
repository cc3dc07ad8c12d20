/*
 * Computes a widget's rectangle on demand from its anchors, pivot, size delta and parent
 * rectangle, up to the first parent without a RectTransform. Only the Transform stores the
 * position; the anchored position is derived from it. Changes to anchors, pivot or size therefore
 * go through ChangeGeometry, which records the anchored positions of the subtree first and writes
 * them back afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Anchored positions of a subtree, taken before a geometry change so the change keeps them: a parent that
// is resized keeps its children where their anchors say, as the content expects.
struct RectTransform::Snapshot {
  std::vector<std::pair<RectTransform*, Vector2>> entries;

  void Take(RectTransform& root) {
    entries.emplace_back(&root, root.anchoredPosition());
    for (const auto& child : root.gameObject().children()) {
      // The walk stops at a child without a RectTransform: objects below it have no parent
      // rectangle, so this change cannot move their reference point.
      if (auto* rt = child->GetComponent<RectTransform>()) Take(*rt);
    }
  }
  void Restore() const {
    for (const auto& [rt, anchored] : entries) rt->SetAnchoredPosition(anchored);
  }
};

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(World& world, std::string name, RectTransform* parent) {
  GameObject* object =
      world.CreateGameObject(std::move(name), parent != nullptr ? &parent->gameObject().scene() : nullptr);
  if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
  RectTransform& rect = Of(*object);
  // Adding the component leaves the transform alone, so the object must be moved to its anchor
  // point. Under a 200 by 100 parent with pivot (0, 0), the default anchors put it at (100, 50).
  rect.SetAnchoredPosition(Vector2(0.0f));
  return rect;
}

// Take a centred parent 200 wide and a child anchored to its right edge at anchored x -10, so
// local x is 100 - 10 = 90. Widening the parent to 400 moves the edge to 200, and restoring gives
// 190. Without the restore the child would stay at 90 and its anchored x would become -110.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  Snapshot snapshot;
  snapshot.Take(*this);
  change();
  snapshot.Restore();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  ChangeGeometry([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  ChangeGeometry([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(const Vector2& value) {
  ChangeGeometry([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  ChangeGeometry([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = transform().localPosition();
  return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  const Vector2 target = AnchorReference() + value;
  const Vector3 local = transform().localPosition();
  // Layout is two-dimensional, so the local z is carried over unchanged.
  transform().SetLocalPosition(Vector3(target.x, target.y, local.z));
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and anchored
// position 0, the offsets are -50 and 50; setting -30 gives size 80 and anchored position 10, so
// the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
  const Vector2 offset = value - offsetMin();
  const Vector2 anchored = anchoredPosition() + offset * (Vector2(1.0f) - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored);
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMax(const Vector2& value) {
  const Vector2 offset = value - offsetMax();
  // The pivot moves by its share of the growth, which leaves the lower-left corner in place.
  const Vector2 anchored = anchoredPosition() + offset * pivot_;
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 delta = sizeDelta_;
  // Solves the size formula of rect() for the delta: a size of 150 under a 200 wide parent with
  // anchors 0.25 and 0.75 gives 150 - 100 = 50.
  delta[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::rect() const {
  const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
  const Vector2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = transform().TransformPoint(corner);
  return corners;
}

Rect RectTransform::screenRect() const {
  const Camera* camera = nullptr;
  if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true)) camera = canvas->rootCanvas().eventCamera();
  Vector2 min(0.0f), max(0.0f);
  // The first corner seeds both bounds; starting from zero would stretch the box to the screen
  // origin.
  bool first = true;
  for (const Vector3& corner : GetWorldCorners()) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    min = first ? p : glm::min(min, p);
    max = first ? p : glm::max(max, p);
    first = false;
  }
  return Rect::MinMax(min, max);
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  // Only the direct parent counts; a plain object in between cuts the layout chain.
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = parentRect();
  return parent != nullptr ? parent->rect().size() : Vector2(0.0f);
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (parent == nullptr) return Vector2(0.0f);
  const Rect parentRectangle = parent->rect();
  // With a centred parent 200 wide, anchors 0 and 0.5 and pivot 0.5, x is -100 + 200 * 0.25 = -50.
  return parentRectangle.min() + parentRectangle.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

}  // namespace engine
