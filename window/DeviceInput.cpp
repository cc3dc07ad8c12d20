/*
 * Keeps the latest key and stick state from SDL events and answers reads of the move action from
 * it. Handle has to see the events first, because ReadValue polls no device and combines just what
 * was stored.
 */
#include "window/DeviceInput.h"

#include <SDL.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"

namespace window {

namespace {

// The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// SDL's controller subsystem owns the open handle, so this has to run before that subsystem is
// quit, which GameWindow::Release does.
DeviceInput::~DeviceInput() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void DeviceInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool held = event.type == SDL_KEYDOWN;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
          up_ = held;
          break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
          down_ = held;
          break;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
          left_ = held;
          break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
          right_ = held;
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // The first gamepad is kept and later ones are ignored while it is open. Here "which" is a
      // device index, whereas on removal it is an instance id.
      if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // No motion event will follow to centre the stick, so a tilt held at unplugging would
        // otherwise persist.
        stick_ = engine::Vector2(0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The stick's y grows downwards; "Move" has +y forwards.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = Axis(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -Axis(event.caxis.value);
      break;
    default:
      break;
  }
}

std::optional<engine::Vector2> DeviceInput::ReadValue(std::string_view action, const engine::InputFrame&) {
  if (action != engine::InputSystem::kMove) return std::nullopt;
  // Opposite keys cancel to zero, and the length check keeps that zero from being normalized into
  // NaN. Up and right together give about (0.71, 0.71).
  engine::Vector2 keys(static_cast<float>(right_) - static_cast<float>(left_),
                       static_cast<float>(up_) - static_cast<float>(down_));
  if (glm::length(keys) > 0.0f) keys = glm::normalize(keys);
  engine::Vector2 stick = stick_;
  const float reach = glm::length(stick);
  // Past the dead zone the tilt is passed on unscaled, so 0.5 stays 0.5; corners reaching beyond 1
  // are cut to unit length.
  if (reach < kStickDeadZone) {
    stick = engine::Vector2(0.0f);
  } else if (reach > 1.0f) {
    stick /= reach;
  }
  // On equal lengths the keys win.
  const engine::Vector2 value = glm::length(stick) > glm::length(keys) ? stick : keys;
  if (glm::length(value) == 0.0f) return std::nullopt;
  return value;
}

}  // namespace window
