#pragma once

#include "engine/core/WorldSubsystem.h"

namespace engine {

class World;

// The device's vibration motor. Headless it counts the requests, so tests can see them.
class Vibration final : public WorldSubsystem {
 public:
  explicit Vibration(World& world);

  void Vibrate() { ++requestCount_; }
  int requestCount() const { return requestCount_; }
  void ResetCount() { requestCount_ = 0; }

 private:
  int requestCount_ = 0;
};

}  // namespace engine
