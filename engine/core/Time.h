#pragma once

#include <cstdint>

namespace engine {

// Frame timing of one World. Written only by World::Step; everything else reads it.
struct Time {
  float deltaTime = 0.0f;  // scaled; fixedDeltaTime while fixed steps run
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;  // scaled seconds since the world started
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;  // 0 before the first Step
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;  // scaled time at the last fixed step
  bool inFixedTimeStep = false;
};

}  // namespace engine
