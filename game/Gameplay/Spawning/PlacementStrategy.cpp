#include "game/Gameplay/Spawning/PlacementStrategy.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "game/Gameplay/Spawning/RandomCirclePlacementStrategy.h"

namespace game {

engine::Vector3 PlacementStrategy::GetPosition(const engine::Vector3& origin, engine::Random&) const { return origin; }

engine::Vector3 RandomCirclePlacementStrategy::GetPosition(const engine::Vector3& origin,
                                                           engine::Random& random) const {
  const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // The square root spreads the points evenly over the area instead of bunching them at the centre.
  const float r = std::sqrt(random.Value()) * radius;
  return {origin.x + std::cos(angle) * r, origin.y, origin.z + std::sin(angle) * r};
}

}  // namespace game
