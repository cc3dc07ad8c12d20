#pragma once

namespace game {

// Marks a character's movement component.
class IMovement {
 public:
  virtual ~IMovement() = default;
};

}  // namespace game
