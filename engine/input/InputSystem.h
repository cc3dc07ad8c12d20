#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputAction.h"

namespace engine {

class World;

// The world's input actions ("Move" and "Look" from the start, more on request) and the sources that move
// them. At the start of each frame (and whenever Latch is called) every action takes the
// value of the source that pushes it furthest (largest length; the earlier source on a tie), or zero when
// no source has a value for it, and raises its change.
class InputSystem final : public WorldSubsystem {
 public:
  static constexpr std::string_view kMove = "Move";
  static constexpr std::string_view kLook = "Look";

  explicit InputSystem(World& world);

  InputAction& move() { return *FindAction(kMove); }
  InputAction& look() { return *FindAction(kLook); }
  // nullptr when there is no such action.
  InputAction* FindAction(std::string_view name) const;
  // The action of that name, made when missing.
  InputAction& AddAction(std::string name);
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

  // Takes effect at once: the actions are latched again.
  void AddSource(std::shared_ptr<IInputSource> source);
  void RemoveSource(const IInputSource& source);

  // Takes the values for the frame that follows.
  void Latch();

  void FrameStart() override { Latch(); }

 private:
  World& world_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<std::shared_ptr<IInputSource>> sources_;
};

}  // namespace engine
