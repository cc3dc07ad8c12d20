#pragma once

#include <vector>

#include "engine/core/WorldSubsystem.h"

namespace engine {

class Camera;
class World;

// The enabled cameras of a world, in the order they were enabled; what Camera::Main searches.
class CameraRegistry final : public WorldSubsystem {
 public:
  explicit CameraRegistry(World& world);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  void Add(Camera& camera);
  void Remove(Camera& camera);

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace engine
