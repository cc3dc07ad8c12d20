#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/detail/BlockPool.h"
#include "engine/core/detail/NameTable.h"

namespace engine {

static_assert(sizeof(GameObject) % alignof(Transform) == 0, "the Transform follows its object in one block");

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(0) {
  name_ = scene.world().names_.Acquire(std::move(name));
  // Nothing here can throw: the Transform and its place in the list need no allocation.
  Transform* transform = ::new (reinterpret_cast<char*>(this) + sizeof(GameObject)) Transform();
  transform->gameObject_ = this;
  components_.push_back(std::unique_ptr<Component>(transform));
}

// Refs to the object and its components read empty before any of them is taken apart (children go first,
// then the components), so a destructor never reaches a half-destroyed object through one.
GameObject::~GameObject() {
  ExpireLifeToken();
  for (const auto& component : components_) component->ExpireLifeToken();
  world().names_.Release(name_);
}

void* GameObject::operator new(std::size_t size, detail::BlockPool& pool) {
  REDOUBT_ASSERT(size == sizeof(GameObject), "GameObject is final; its blocks have one size");
  return pool.Allocate();
}

void GameObject::operator delete(void* block, detail::BlockPool&) noexcept { detail::BlockPool::Release(block); }
void GameObject::operator delete(void* block) noexcept { detail::BlockPool::Release(block); }

const std::string& GameObject::name() const { return world().names_.Text(name_); }

void GameObject::SetName(std::string name) {
  detail::NameTable& names = world().names_;
  const std::uint32_t renamed = names.Acquire(std::move(name));
  names.Release(name_);
  name_ = renamed;
  world().NoteStructureChange();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " for '" + name() + "' is outside 0..31; the layer stays " +
               std::to_string(layer_));
    return;
  }
  layer_ = static_cast<std::uint32_t>(layer);
  world().NotePoseChange();
}

const std::string& GameObject::tag() const { return world().TagName(tag_); }

void GameObject::SetTag(std::string_view tag) { tag_ = world().InternTag(tag); }

bool GameObject::CompareTag(std::string_view tag) const { return world().TagName(tag_) == tag; }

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
  raw->passes_ = raw->OverriddenPasses();
  components_.push_back(std::move(component));
  world().NoteStructureChange();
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
      component->StopAllRoutines();
    }
  }
  if (!children_) return;
  // Callbacks may add, remove or reorder children. Refreshing a child twice does nothing the second time, so
  // when the slots move the walk simply starts over.
  const detail::ObjectList& children = *children_;
  std::uint32_t version = children.version();
  std::size_t i = 0;
  while (i < children.slotCount()) {
    if (activeInHierarchy_ != now) return;
    if (GameObject* child = children.slot(i)) child->RefreshActive();
    if (children.version() != version) {
      version = children.version();
      i = 0;
    } else {
      ++i;
    }
  }
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (const auto& child : children()) child->SetSceneRecursive(scene);
}

detail::ObjectList& GameObject::childList() {
  if (!children_) children_ = std::make_unique<detail::ObjectList>();
  return *children_;
}

}  // namespace engine
