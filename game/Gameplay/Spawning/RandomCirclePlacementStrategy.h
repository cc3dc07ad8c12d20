#pragma once

#include "game/Gameplay/Spawning/PlacementStrategy.h"

namespace game {

// A point uniformly distributed over the horizontal disc of `radius` around the origin.
class RandomCirclePlacementStrategy : public PlacementStrategy {
 public:
  float radius = 10.0f;

  engine::Vector3 GetPosition(const engine::Vector3& origin, engine::Random& random) const override;

  template <class V>
  void Reflect(V& v) {
    PlacementStrategy::Reflect(v);
    v("radius", radius);
  }
};

}  // namespace game
