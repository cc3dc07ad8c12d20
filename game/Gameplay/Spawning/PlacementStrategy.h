#pragma once

#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"

namespace engine {
class Random;
}

namespace game {

// Picks a position around an origin; this base answers the origin itself. Draws come from the caller's
// random source (the world's), so a seed replays the same positions.
class PlacementStrategy : public engine::Asset {
 public:
  virtual engine::Vector3 GetPosition(const engine::Vector3& origin, engine::Random& random) const;

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
  }
};

}  // namespace game
