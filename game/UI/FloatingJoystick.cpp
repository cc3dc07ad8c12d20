/*
 * Turns pointer events into a stick vector. A press places the stick and records its origin, drags
 * measure the offset from that origin, and a release zeroes the vector. The result reaches others
 * in two ways: through the joystick events, and through an input source registered in Awake that
 * answers for the "Move" action while isActive is set. Visibility is a fade of the canvas group,
 * or switching the object on and off when there is no group.
 */
#include "game/UI/FloatingJoystick.h"

#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {
namespace {

// Moves "Move" with the stick's vector while a press is in progress; says nothing otherwise, so other
// sources (keyboard, gamepad, scripts) keep the action.
class JoystickMoveSource final : public engine::IInputSource {
 public:
  explicit JoystickMoveSource(FloatingJoystick& joystick) : joystick_(&joystick) {}

  std::optional<engine::Vector2> ReadValue(std::string_view action, const engine::InputFrame&) override {
    // A held stick inside the dead zone still answers, with a zero vector; only an inactive stick
    // returns nullopt.
    if (action != engine::InputSystem::kMove || !joystick_ || !joystick_->IsActive()) return std::nullopt;
    return joystick_->InputVector();
  }

 private:
  engine::Ref<FloatingJoystick> joystick_;
};

}  // namespace

// The comparison is strict, so a centred stick does not count as moving even with a dead zone of
// 0.
bool FloatingJoystick::IsMoving() const { return glm::length(inputVector) > deadZone; }

void FloatingJoystick::Awake() {
  // The search starts at the parent, so a canvas above the stick is preferred to one on its own
  // object.
  if (engine::Transform* parent = transform().parent()) {
    if (auto* canvas = parent->gameObject().GetComponentInParent<engine::Canvas>(true)) parentCanvas = canvas;
  }
  if (!parentCanvas) {
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) parentCanvas = canvas;
  }
  // LocalPoint needs the canvas camera for this mode; in other modes uiCamera stays unset.
  if (parentCanvas && parentCanvas->renderMode() == engine::RenderMode::ScreenSpaceCamera) {
    uiCamera = parentCanvas->worldCamera();
  }
  if (!joystickCanvasGroup) joystickCanvasGroup = GetComponent<engine::CanvasGroup>();
  if (joystickCanvasGroup) {
    joystickCanvasGroup->SetAlpha(0.0f);
  } else {
    gameObject().SetActive(false);
  }
  if (auto* input = world().GetSubsystem<engine::InputSystem>()) {
    moveSource = std::make_shared<JoystickMoveSource>(*this);
    input->AddSource(moveSource);
  }
}

void FloatingJoystick::OnDestroy() {
  if (!moveSource) return;
  // Removes the very source added in Awake, so the input system does not go on asking a destroyed
  // stick.
  if (auto* input = world().GetSubsystem<engine::InputSystem>()) input->RemoveSource(*moveSource);
  moveSource.reset();
}

bool FloatingJoystick::LocalPoint(const engine::Vector2& screenPoint, engine::Vector2& local) const {
  engine::Transform* parent = transform().parent();
  auto* rect = parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {
    // Without a parent rectangle the screen point is used unchanged and counts as converted.
    local = screenPoint;
    return true;
  }
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, uiCamera.Get(), local);
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  if (limitToBottomArea) {
    const float height = static_cast<float>(world().Subsystem<engine::Screen>().height());
    // The limit works out as bottomScreenPercentage of the height: at 1000 high and 0.4 it is 1000
    // - 600 = 400, and presses above that are ignored.
    if (eventData.position.y > height - (1.0f - bottomScreenPercentage) * height) return;
  }
  engine::Vector2 local{0.0f, 0.0f};
  if (!LocalPoint(eventData.position, local)) return;
  transform().SetLocalPosition({local.x, local.y, 0.0f});
  initialTouchPosition = local;
  ShowJoystick();
  isDragging = true;
  isActive = true;
  OnJoystickStart.Invoke();
}

void FloatingJoystick::OnDrag(engine::PointerEventData& eventData) {
  // A press rejected by OnPointerDown leaves isDragging false, so its drags are ignored too.
  if (!isDragging) return;
  engine::Vector2 local{0.0f, 0.0f};
  if (!LocalPoint(eventData.position, local)) return;
  engine::Vector2 delta = local - initialTouchPosition;
  const float length = glm::length(delta);
  // Shortens the offset to the radius but keeps its direction: with radius 50, (60, 80) becomes
  // (30, 40), and the published vector is (0.6, 0.8).
  if (length > joystickRadius) delta = length > 1e-5f ? delta / length * joystickRadius : engine::Vector2(0.0f);
  if (joystickHandle) joystickHandle->transform().SetLocalPosition({delta.x, delta.y, 0.0f});
  // A radius of 0 or less (bad content) gives no direction rather than a division by zero.
  engine::Vector2 value = joystickRadius > 0.0f ? delta / joystickRadius : engine::Vector2(0.0f);
  // Zeroes the vector only, after the handle has moved: with radius 50 and dead zone 0.1, an
  // offset of 4 gives 0.08 and publishes 0, yet the handle shows it.
  if (glm::length(value) < deadZone) value = engine::Vector2(0.0f);
  inputVector = value;
  OnJoystickMove.Invoke(value);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData&) {
  if (!isDragging) return;
  isDragging = false;
  isActive = false;
  // Cleared before the events below, so listeners that query the stick see it released.
  inputVector = engine::Vector2(0.0f);
  if (joystickHandle && snapToCenter) joystickHandle->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  HideJoystick();
  OnJoystickEnd.Invoke();
  OnJoystickMove.Invoke(engine::Vector2(0.0f));
}

void FloatingJoystick::ShowJoystick() {
  // Stops the opposite fade first, or both would write the alpha.
  StopRoutine(fadeCoroutine);
  if (!joystickCanvasGroup) {
    gameObject().SetActive(true);
    return;
  }
  FadeTo(1.0f, fadeInDuration);
}

void FloatingJoystick::HideJoystick() {
  StopRoutine(fadeCoroutine);
  if (!joystickCanvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  FadeTo(0.0f, fadeOutDuration);
}

void FloatingJoystick::FadeTo(float alpha, float duration) { fadeCoroutine = StartRoutine(Fade(alpha, duration)); }

engine::Routine FloatingJoystick::Fade(float targetAlpha, float duration) {
  // Starting from the current alpha avoids a jump when a fade is interrupted.
  const float start = joystickCanvasGroup->alpha();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += world().time().deltaTime;
    // Fading from 0.4 to 0 over 0.2 s gives 0.3 after 0.05 s; the clamp stops a long frame from
    // overshooting.
    joystickCanvasGroup->SetAlpha(start + (targetAlpha - start) * engine::Mathf::Clamp01(elapsed / duration));
    co_await engine::WaitForNextFrame();
  }
  // Also the only step that sets the alpha when the duration is 0.
  joystickCanvasGroup->SetAlpha(targetAlpha);
}

}  // namespace game
