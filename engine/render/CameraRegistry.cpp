/*
 * Keeps cameras as non-owning pointers in the order they were added, so a camera must be removed
 * before it is destroyed.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

namespace engine {

CameraRegistry::CameraRegistry(World&) {}

void CameraRegistry::Add(Camera& camera) {
  // Adding a listed camera again keeps its place.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
  const auto it = std::find(cameras_.begin(), cameras_.end(), &camera);
  if (it != cameras_.end()) cameras_.erase(it);
}

}  // namespace engine
