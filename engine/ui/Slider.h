#pragma once

#include <span>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumName.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/ReflectedProperty.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection) {
  static constexpr EnumName<SliderDirection> names[] = {{SliderDirection::LeftToRight, "LeftToRight"},
                                                        {SliderDirection::RightToLeft, "RightToLeft"},
                                                        {SliderDirection::BottomToTop, "BottomToTop"},
                                                        {SliderDirection::TopToBottom, "TopToBottom"}};
  return names;
}

// A value in [minValue, maxValue] (whole numbers on request) that the player sets by pressing or dragging
// along it. onValueChanged is raised by SetValue and by the pointer when the value actually changes;
// SetValueWithoutNotify changes it silently (to show a stored setting without storing it again).
class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  BindableEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); NaN is ignored.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing the range re-clamps the value, which notifies when it moves.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  // The fill is stretched from the start to the value; the handle sits at the value. Either may be empty.
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  // The value is read last and set without notifying, so loading shows it without raising the event.
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("direction", direction_);
    v("fillRect", fillRect_);
    v("handleRect", handleRect_);
    ReflectedProperty<float> current([this] { return value_; }, [this](const float& f) { LoadValue(f); });
    v("value", current);
    v("onValueChanged", onValueChanged);
    v.Method("SetValue", &Slider::SetValue);
    v.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  }

 protected:
  // Loading may read the fill and handle after the value: place them once everything is read.
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float value, bool notify);
  void LoadValue(float value);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateFromPointer(const PointerEventData& eventData);
  int axis() const;
  bool reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
