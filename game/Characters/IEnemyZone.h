#pragma once

namespace engine {
class GameObject;
}

namespace game {

// An area that knows which enemies stand in it: the stronghold's grounds as enemies see them.
class IEnemyZone {
 public:
  virtual ~IEnemyZone() = default;
  virtual bool IsInZone(const engine::GameObject& enemy) const = 0;
};

}  // namespace game
