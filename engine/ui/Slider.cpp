/*
 * Keeps a value inside its range and mirrors it into the anchors of the fill and the handle.
 * Setters go through Set, which clamps, stores, redraws and then notifies if asked; loading goes
 * through LoadValue, which redraws even for an equal value and does not notify. Pointer input runs
 * the other way, from screen point to a point on the track, to a fraction, to a value, and ends in
 * the same Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  SetValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

void Slider::SetMinValue(float value) {
  if (std::isnan(value) || value == minValue_) return;
  minValue_ = value;
  Set(value_, true);
  // Set redraws only when the value changes, but the fraction depends on the range too: 6 in 0..10
  // sits at 0.6, and in 5..10 at 0.2.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (std::isnan(value) || value == maxValue_) return;
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  if (value == wholeNumbers_) return;
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }
void Slider::SetFillRect(RectTransform* rect) {
  fillRect_.Reset(rect);
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.Get(); }
void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_.Reset(rect);
  UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  const float clamped = ClampValue(value);
  // Compared after clamping, so dragging on past the end of the track does not raise the event
  // again.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  // Notifying comes last, so listeners find the new value stored and the handle already placed.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::LoadValue(float value) {
  if (std::isnan(value)) return;
  // There is no early return for an equal value, because Reflect has just written the range and
  // direction directly and the visuals must follow them. Clamping relies on the range being read
  // before the value.
  value_ = ClampValue(value);
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // A reversed range still clamps into the span between the two ends.
  float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) clamped = Mathf::Round(clamped);
  return clamped;
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const int i = axis();
  // Anchors run from left or bottom, so reversed directions mirror the fraction: 0.3 becomes 0.7,
  // the fill covers 0.7..1 and the handle sits at 0.7. The other axis keeps 0..1.
  const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 min(0.0f), max(1.0f);
    if (reversed()) {
      min[i] = n;
    } else {
      max[i] = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 min(0.0f), max(1.0f);
    min[i] = n;
    max[i] = n;
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
  // The handle (or fill) moves within its parent, so that parent is the track the pointer is measured on.
  const RectTransform* track = nullptr;
  if (RectTransform* handle = handleRect_.Get()) track = handle->parentRect();
  if (track == nullptr) {
    if (RectTransform* fill = fillRect_.Get()) track = fill->parentRect();
  }
  if (track == nullptr) track = gameObject().GetComponent<RectTransform>();
  if (track == nullptr) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                eventData.pressEventCamera.Get(), local)) {
    return;
  }
  const Rect r = track->rect();
  const int i = axis();
  // A track without length would make the division below fail.
  if (r.size()[i] <= 0.0f) return;
  // Local points count from the pivot, so the track's start is subtracted. On a track 200 long
  // starting at -100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float fraction = Mathf::Clamp01((local[i] - r.position()[i]) / r.size()[i]);
  if (reversed()) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

}  // namespace engine
