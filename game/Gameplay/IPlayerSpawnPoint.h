#pragma once

namespace engine {
class Transform;
}

namespace game {

// Where the run places the player at level start; the stronghold answers it.
class IPlayerSpawnPoint {
 public:
  virtual ~IPlayerSpawnPoint() = default;

  // Null when none is set.
  virtual engine::Transform* GetPlayerSpawnPosition() const = 0;
};

}  // namespace game
