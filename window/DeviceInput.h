#pragma once

#include <optional>
#include <string_view>

#include "engine/input/IInputSource.h"

union SDL_Event;
struct _SDL_GameController;

namespace window {

// The keyboard (WASD and the arrows) and a gamepad's left stick as a source of "Move": the key state and
// the stick come from the window's events, so events pushed onto SDL's queue count like a person's.
class DeviceInput final : public engine::IInputSource {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  DeviceInput() = default;
  ~DeviceInput() override;
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // Keys, stick motion and gamepads coming and going; other events are left alone.
  void Handle(const SDL_Event& event);

  // "Move": the keys' direction (unit length) or the stick past its dead zone, whichever pushes further;
  // nothing when neither is held.
  std::optional<engine::Vector2> ReadValue(std::string_view action, const engine::InputFrame& frame) override;

 private:
  bool up_ = false;
  bool down_ = false;
  bool left_ = false;
  bool right_ = false;
  engine::Vector2 stick_{0.0f};
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace window
