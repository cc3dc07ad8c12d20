#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/EnumName.h"

namespace engine {

class InputAction;

// Started: the value left zero. Performed: it changed while not zero. Canceled: it went back to zero.
enum class InputActionPhase { Started, Performed, Canceled };

inline std::span<const EnumName<InputActionPhase>> EnumNames(InputActionPhase) {
  static constexpr EnumName<InputActionPhase> names[] = {{InputActionPhase::Started, "Started"},
                                                         {InputActionPhase::Performed, "Performed"},
                                                         {InputActionPhase::Canceled, "Canceled"}};
  return names;
}

struct InputActionContext {
  const InputAction& action;
  InputActionPhase phase;
  Vector2 value;

  Vector2 ReadValue() const { return value; }
};

// A named 2D input ("Move", "Look"). Its value is fixed for a whole frame: the InputSystem takes it from the
// sources between frames, as a window delivers its events, and raises `changed` when it differs from the
// frame before. A disabled action reads zero.
class InputAction {
 public:
  explicit InputAction(std::string name) : name_(std::move(name)) {}
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  Vector2 ReadValue() const { return enabled_ ? value_ : Vector2(0.0f); }
  bool enabled() const { return enabled_; }
  // Reads its value again (raising the start when it is not zero).
  void Enable();
  // Reads zero from now on (raising the cancel when it was not zero).
  void Disable();

  // Every change of the value, with its phase.
  Event<const InputActionContext&> changed;

  // The InputSystem's entry point: the value for the frame about to run.
  void Latch(const Vector2& value);

 private:
  std::string name_;
  Vector2 value_{0.0f};
  bool enabled_ = true;
};

}  // namespace engine
