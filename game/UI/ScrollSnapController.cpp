/*
 * Brings the item nearest the viewport's centre to rest there after a drag and reports focus
 * changes. The end of a drag starts MomentumCheck, which samples the scroll position until it is
 * slow enough and then hands over to SnapToClosest, which glides, updates the focus and reports
 * completion. isDragging and isSnapping decide which of these may act, and the two stored routine
 * handles let a newer action stop an older one. Initialize hooks up the drag events before any of
 * this can happen.
 */
#include "game/UI/ScrollSnapController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragEventRelay.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// An item's centre in its parent's space: anchored y plus the middle of its own rectangle.
float ItemCentre(const engine::RectTransform& item) {
  const engine::Rect r = item.rect();
  return item.anchoredPosition().y + r.y + r.height * 0.5f;
}

}  // namespace

engine::RectTransform* ScrollSnapController::Content() const { return scrollRect ? scrollRect->content() : nullptr; }

engine::RectTransform* ScrollSnapController::Viewport() const { return scrollRect ? scrollRect->viewport() : nullptr; }

int ScrollSnapController::ItemCount() const {
  engine::RectTransform* content = Content();
  return content == nullptr ? 0 : content->transform().childCount();
}

engine::GameObject* ScrollSnapController::ItemAt(int index) const {
  // Also covers an empty list, so callers can pass an unchecked index and test for null.
  if (index < 0 || index >= ItemCount()) return nullptr;
  return &Content()->transform().GetChild(index)->gameObject();
}

void ScrollSnapController::Start() { Initialize(); }

void ScrollSnapController::Initialize() {
  if (!scrollRect) return;
  engine::DragEventRelay& relay = engine::DragEventRelay::Of(scrollRect->gameObject());
  relay.onBeginDrag.Add(this, &ScrollSnapController::HandleBeginDrag);
  relay.onEndDrag.Add(this, &ScrollSnapController::HandleEndDrag);
  // Remembered so that OnDestroy unhooks from the object the handlers were added to, whatever
  // scrollRect refers to by then.
  relayObject.Reset(&scrollRect->gameObject());
  lastScrollPosition = scrollRect->normalizedPosition();
  StartRoutine(InitialFocus());
  isInitialized = true;
}

void ScrollSnapController::OnEnable() {
  // Skipped until Initialize has run, which starts the first focus itself.
  if (isInitialized) StartRoutine(InitialFocus());
}

void ScrollSnapController::OnDisable() {
  StopMomentumCheck();
  StopSnap();
  // The stopped routines cannot clear their own state, and a leftover isSnapping would make the
  // next SnapToClosest return at once.
  isDragging = false;
  isSnapping = false;
}

void ScrollSnapController::OnDestroy() {
  if (!relayObject) return;
  if (auto* relay = relayObject->GetComponent<engine::DragEventRelay>()) {
    relay->onBeginDrag.Remove(this, &ScrollSnapController::HandleBeginDrag);
    relay->onEndDrag.Remove(this, &ScrollSnapController::HandleEndDrag);
  }
}

void ScrollSnapController::Update() {
  if (isDragging && !isSnapping) UpdateFocus();
}

void ScrollSnapController::HandleBeginDrag(engine::PointerEventData&) {
  isDragging = true;
  OnStartDragging.Invoke();
  StopMomentumCheck();
}

void ScrollSnapController::HandleEndDrag(engine::PointerEventData&) {
  isDragging = false;
  OnEndDragging.Invoke();
  StopMomentumCheck();
  momentumCoroutine = StartRoutine(MomentumCheck());
}

void ScrollSnapController::StopMomentumCheck() {
  StopRoutine(momentumCoroutine);
  momentumCoroutine = {};
}

void ScrollSnapController::StopSnap() {
  StopRoutine(snapCoroutine);
  snapCoroutine = {};
}

void ScrollSnapController::SnapToItemIndex(int index) {
  StopMomentumCheck();
  // A snap stopped here never reaches its own end, which would clear the flag; without this, drags stop
  // tracking the focus until the component is disabled.
  if (snapCoroutine.IsRunning()) isSnapping = false;
  StopSnap();
  // Runs GlideTo directly, so this path leaves isSnapping false and itself raises neither a focus
  // change nor OnSnapComplete.
  snapCoroutine = StartRoutine(GlideTo(index));
}

engine::Routine ScrollSnapController::MomentumCheck() {
  while (true) {
    if (isDragging || isSnapping) co_return;
    const engine::Vector2 position = scrollRect->normalizedPosition();
    const engine::Vector2 moved = position - lastScrollPosition;
    // Speed is in normalized scroll units per second: a move of 0.01 with an interval of 0.1 s
    // gives 0.1.
    const float speed = std::sqrt(moved.x * moved.x + moved.y * moved.y) / momentumCheckInterval;
    lastScrollPosition = position;
    currentMomentum = speed;
    if (speed < momentumThreshold) {
      BeginSnapToClosest();
      co_return;
    }
    co_await engine::WaitForSeconds(momentumCheckInterval);
  }
}

void ScrollSnapController::BeginSnapToClosest() {
  StopSnap();
  // This runs inside the speed check, which ends right after; stopping it here would end it mid-step.
  momentumCoroutine = {};
  snapCoroutine = StartRoutine(SnapToClosest());
}

engine::Routine ScrollSnapController::SnapToClosest() {
  if (isSnapping) co_return;
  isSnapping = true;
  // Chosen once, so the glide and the completion event refer to the same item.
  const int target = FindClosestItemIndex();
  co_await GlideTo(target);
  UpdateFocus();
  if (engine::GameObject* item = ItemAt(target)) OnSnapComplete.Invoke(target, item);
  isSnapping = false;
}

bool ScrollSnapController::CentringPosition(int index, float& position) const {
  engine::RectTransform* content = Content();
  engine::RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr || index < 0 || index >= ItemCount()) return false;
  // Brings the layout up to date before the sizes and positions below are read.
  engine::Canvas::ForceUpdateCanvases(world());
  const float contentHeight = content->rect().height;
  const float viewHeight = viewport->rect().height;
  // Content that fits has nothing to scroll, and leaving here keeps the divisor below above zero.
  if (contentHeight <= viewHeight) return false;
  auto* item = ItemAt(index)->GetComponent<engine::RectTransform>();
  if (item == nullptr) return false;
  // Y grows upwards, so negating the centre gives a distance down the content.
  const float distance = -ItemCentre(*item);
  // 1 is the top and 0 the bottom. With content 1000 high and a view of 400, a distance of 500
  // gives 1 - 300/600 = 0.5; a distance of 100 gives 1.5, clamped to 1, so items near the ends
  // rest off centre.
  position = std::clamp(1.0f - (distance - viewHeight / 2.0f) / (contentHeight - viewHeight), 0.0f, 1.0f);
  return true;
}

engine::Routine ScrollSnapController::GlideTo(int index) {
  float target = 0.0f;
  if (!CentringPosition(index, target)) co_return;
  const float start = scrollRect->verticalNormalizedPosition();
  // snapSpeed counts glides per second: 2 makes a glide last half a second.
  const float duration = 1.0f / snapSpeed;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // A new drag takes over from the glide, leaving the scroll where it is.
    if (isDragging) co_return;
    elapsed += world().time().deltaTime;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time exactly
    // half.
    const float e = 3.0f * t * t - 2.0f * t * t * t;
    scrollRect->SetVerticalNormalizedPosition(start + (target - start) * e);
    co_await engine::WaitForNextFrame();
  }
  if (!isDragging) scrollRect->SetVerticalNormalizedPosition(target);
}

int ScrollSnapController::FindClosestItemIndex() const {
  engine::RectTransform* content = Content();
  engine::RectTransform* viewport = Viewport();
  // For an empty list, ItemAt(0) is null, so callers skip their events.
  if (content == nullptr || viewport == nullptr || ItemCount() == 0) return 0;
  // The viewport's centre, carried into the content's space.
  const engine::Rect view = viewport->rect();
  const engine::Vector3 centreWorld =
      viewport->transform().TransformPoint(engine::Vector3(view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0));
  // Scrolling moves the content relative to the viewport, so the centre has to be converted before
  // it can be compared with item positions.
  const float centre = content->transform().InverseTransformPoint(centreWorld).y;
  int best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = ItemAt(i)->GetComponent<engine::RectTransform>();
    // Such a child is passed over but still counts in the numbering.
    if (item == nullptr) continue;
    const float distance = std::abs(ItemCentre(*item) - centre);
    // The strict comparison keeps the lower index on a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void ScrollSnapController::UpdateFocus() {
  const int next = FindClosestItemIndex();
  // Both notifications go out on each call even if the index is unchanged, so listeners hear them
  // every frame during a drag.
  if (engine::GameObject* item = ItemAt(currentFocusedIndex)) {
    if (auto* snappable = item->GetComponent<ISnappable>()) snappable->OnUnfocused();
    OnItemUnfocused.Invoke(currentFocusedIndex, item);
  }
  if (engine::GameObject* item = ItemAt(next)) {
    if (auto* snappable = item->GetComponent<ISnappable>()) snappable->OnFocused();
    OnItemFocused.Invoke(next, item);
  }
  // Stored last, so the handlers above still run with the old index in this field.
  currentFocusedIndex = next;
}

engine::Routine ScrollSnapController::InitialFocus() {
  co_await engine::WaitForEndOfFrame();
  const int count = ItemCount();
  int index = 0;
  // A negative startAtIndex means the first item, or the last with startAtBottom. Otherwise
  // startAtBottom counts from the end: 1 among 5 items gives 5 - 1 - 1 = 3.
  if (startAtIndex < 0) {
    index = (startAtBottom && count > 0) ? count - 1 : 0;
  } else {
    index = (startAtBottom && count > 0) ? count - 1 - startAtIndex : startAtIndex;
    // Past the end, 9 among 5 items becomes 4; counted from the bottom it is -5 and becomes 0. The
    // inner max keeps the upper bound at 0 for an empty list, since clamp needs ordered bounds.
    index = std::clamp(index, 0, std::max(count - 1, 0));
  }
  float position = 0.0f;
  if (CentringPosition(index, position)) scrollRect->SetVerticalNormalizedPosition(position);
  UpdateFocus();
}

}  // namespace game
