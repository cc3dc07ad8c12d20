/*
 * Constructs a scene and lists its live roots as non-owning pointers in a fresh vector, which
 * later changes to the root list do not alter.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_.view()) {
    if (!root->isBeingDestroyed()) out.push_back(root.get());
  }
  return out;
}

}  // namespace engine
