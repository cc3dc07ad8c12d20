#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class IInputSource;
class Routine;
}  // namespace engine

namespace game {

// A touch stick that shows up where the player presses in the lower part of the screen, follows the finger
// within a radius and publishes a normalised stick vector with a dead zone. While pressed it also moves the
// "Move" input action, so the stick steers the player as a gamepad would.
class FloatingJoystick : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
 public:
  // Editor fields.
  float joystickRadius = 50.0f;
  float deadZone = 0.1f;
  bool snapToCenter = true;
  float bottomScreenPercentage = 0.4f;
  bool limitToBottomArea = true;
  engine::Ref<engine::RectTransform> joystickBackground;
  engine::Ref<engine::RectTransform> joystickHandle;
  engine::Ref<engine::CanvasGroup> joystickCanvasGroup;
  float fadeInDuration = 0.1f;
  float fadeOutDuration = 0.2f;

  // Raised on every drag step, and with (0, 0) on release.
  engine::Event<engine::Vector2> OnJoystickMove;
  engine::Event<> OnJoystickStart;
  engine::Event<> OnJoystickEnd;

  // Length 0 or deadZone..1.
  engine::Vector2 InputVector() const { return inputVector; }
  bool IsActive() const { return isActive; }
  engine::Vector3 GetInputVector3() const { return {inputVector.x, 0.0f, inputVector.y}; }
  bool IsMoving() const;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  template <class V>
  void Reflect(V& v) {
    v("joystickRadius", joystickRadius);
    v("deadZone", deadZone);
    v("snapToCenter", snapToCenter);
    v("bottomScreenPercentage", bottomScreenPercentage);
    v("limitToBottomArea", limitToBottomArea);
    v("joystickBackground", joystickBackground);
    v("joystickHandle", joystickHandle);
    v("joystickCanvasGroup", joystickCanvasGroup);
    v("fadeInDuration", fadeInDuration);
    v("fadeOutDuration", fadeOutDuration);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The pointer in the local space of the parent's rectangle; false when it cannot be converted.
  bool LocalPoint(const engine::Vector2& screenPoint, engine::Vector2& local) const;
  void ShowJoystick();
  void HideJoystick();
  void FadeTo(float alpha, float duration);
  engine::Routine Fade(float targetAlpha, float duration);

  engine::Vector2 inputVector{0.0f, 0.0f};
  bool isActive = false;
  engine::Ref<engine::Canvas> parentCanvas;
  engine::Ref<engine::Camera> uiCamera;
  engine::Vector2 initialTouchPosition{0.0f, 0.0f};
  bool isDragging = false;
  engine::RoutineHandle fadeCoroutine;
  std::shared_ptr<engine::IInputSource> moveSource;
};

}  // namespace game
