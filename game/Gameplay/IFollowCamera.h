#pragma once

namespace engine {
class Transform;
}

namespace game {

// The camera that follows the player, found in the level at its start; it lives in the UI, above the level.
class IFollowCamera {
 public:
  virtual ~IFollowCamera() = default;

  virtual void Initialize(engine::Transform* newTarget) = 0;
};

}  // namespace game
