#pragma once

namespace game {

// What flies from an attack to its target; `Projectile` is the one kind.
class IProjectile {
 public:
  virtual ~IProjectile() = default;
};

}  // namespace game
