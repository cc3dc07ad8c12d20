/*
 * Stacks child rectangles in one pass: collect, measure, optionally resize the group, then place.
 * While enabled, the group is registered with the EventSystem.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Rebuild() {
  RectTransform& self = RectTransform::Of(gameObject());
  std::vector<RectTransform*> items;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf() || child->isBeingDestroyed()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
  }
  if (reverseArrangement_) std::reverse(items.begin(), items.end());

  float contentHeight = padding_.top + padding_.bottom;
  for (const RectTransform* item : items) contentHeight += item->rect().height;
  // Spacing goes between items only: three items with spacing 5 add 10.
  if (items.size() > 1) contentHeight += spacing_ * static_cast<float>(items.size() - 1);

  // Resizing comes before the rect is read, so the area below already has the fitted height.
  if (fitContentHeight_) self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
  const Rect area = self.rect();
  const float innerWidth = std::max(0.0f, area.width - padding_.left - padding_.right);
  // Content shorter than the group is placed by the vertical part of the alignment.
  const float slack = std::max(0.0f, area.height - contentHeight);
  // Top padding 10, slack 100 and a middle alignment start the stack at 10 + 50 = 60.
  float cursor = padding_.top + slack * VerticalFraction(childAlignment_);

  for (RectTransform* item : items) {
    item->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    // Width is set before the rect is read, since the horizontal offset depends on it.
    if (childControlWidth_) item->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, innerWidth);
    const Rect r = item->rect();
    const float left = padding_.left + (innerWidth - r.width) * HorizontalFraction(childAlignment_);
    const Vector2 pivot = item->pivot();
    // The position is that of the pivot: at cursor 10, a 40-high child with pivot y 0.5 gets y =
    // -(10 + 20) = -30.
    item->SetAnchoredPosition(Vector2(left + r.width * pivot.x, -(cursor + r.height * (1.0f - pivot.y))));
    cursor += r.height + spacing_;
  }
}

void VerticalLayoutGroup::OnEnable() { world().Subsystem<EventSystem>().RegisterLayoutGroup(*this); }

void VerticalLayoutGroup::OnDisable() {
  // The subsystem may be absent here, and then there is nothing to unregister from.
  if (auto* events = world().GetSubsystem<EventSystem>()) events->UnregisterLayoutGroup(*this);
}

}  // namespace engine
