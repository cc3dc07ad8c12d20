/*
 * Turns changes of a stored value into phase events. Latch brings in new values, while Enable and
 * Disable act on the stored one; all three update the state before invoking handlers, so ReadValue
 * inside a handler agrees with the event.
 */
#include "engine/input/InputAction.h"

namespace engine {
namespace {

bool IsZero(const Vector2& v) { return v.x == 0.0f && v.y == 0.0f; }

}  // namespace

void InputAction::Enable() {
  if (enabled_) return;
  enabled_ = true;
  if (IsZero(value_)) return;
  changed.Invoke(InputActionContext{*this, InputActionPhase::Started, value_});
  changed.Invoke(InputActionContext{*this, InputActionPhase::Performed, value_});
}

void InputAction::Disable() {
  if (!enabled_) return;
  const Vector2 before = value_;
  value_ = Vector2(0.0f);
  enabled_ = false;
  if (!IsZero(before)) changed.Invoke(InputActionContext{*this, InputActionPhase::Canceled, Vector2(0.0f)});
}

void InputAction::Latch(const Vector2& value) {
  if (value == value_) return;
  const Vector2 before = value_;
  // Stored even while disabled, so a later Enable can raise the start from it.
  value_ = value;
  if (!enabled_) return;
  if (IsZero(value)) {
    changed.Invoke(InputActionContext{*this, InputActionPhase::Canceled, value});
    return;
  }
  // From (0, 0) to (1, 0) raises Started, then Performed; from (1, 0) to (0, 1) raises Performed
  // alone.
  if (IsZero(before)) changed.Invoke(InputActionContext{*this, InputActionPhase::Started, value});
  changed.Invoke(InputActionContext{*this, InputActionPhase::Performed, value});
}

}  // namespace engine
