#include "engine/core/GameObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive();
}

void GameObject::HoldLifecycle() {
  if (held_) return;
  held_ = true;
  RefreshActive();
}

void GameObject::ReleaseLifecycle() {
  if (!held_) return;
  held_ = false;
  RefreshActive();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) raw->HandleActivated();
  return raw;
}

bool GameObject::ComputeActive() const {
  return activeSelf_ && !held_ && !tearingDown_ && (parent_ == nullptr || parent_->activeInHierarchy_);
}

// Re-entrant: a callback may change this object's (or an ancestor's) activity again. The nested call then
// finishes the work for the new state, and this one stops as soon as it notices the state moved on.
void GameObject::RefreshActive() {
  const bool now = ComputeActive();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components may be added during the callbacks; they are appended and handled by the same loop.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    Component* component = components_[i].get();
    if (now) {
      component->HandleActivated();
    } else {
      component->HandleDeactivated();
      if (component->routines_) component->routines_->StopAll();
    }
  }
  std::vector<Ref<GameObject>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(child.get());
  for (const auto& child : children) {
    if (activeInHierarchy_ != now) return;
    if (child && child->parent_ == this) child->RefreshActive();
  }
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::MarkTearingDown() {
  tearingDown_ = true;
  for (const auto& child : children_) child->MarkTearingDown();
}

}  // namespace engine
