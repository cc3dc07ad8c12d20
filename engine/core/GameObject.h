#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class World;

// A scene object: name, tag, layer, active flag, a Transform and components. Owned by its parent, or by
// its scene when it is a root.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs enable/disable callbacks synchronously; callbacks may change activity again.
  void SetActive(bool value);

  // While held, the object and its subtree do not wake or enable (used to inject a new tree first).
  void HoldLifecycle();
  void ReleaseLifecycle();
  bool isLifecycleHeld() const { return held_; }

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const { return *world_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroy was requested and runs at the end of the frame.
  bool isDestroyRequested() const { return destroyRequested_; }
  // Teardown has begun (OnDisable/OnDestroy are running or have run).
  bool isBeingDestroyed() const { return tearingDown_; }

  template <class T, class... A>
  T* AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;

  // Hierarchy order: this object first, then children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Visits this object and its descendants depth first; stops when the visitor returns false.
  template <class F>
  bool VisitHierarchy(F&& visitor) const;

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend class Component;

  GameObject(World& world, Scene& scene, std::string name);

  Component* AttachComponent(std::unique_ptr<Component> component);
  bool ComputeActive() const;
  void RefreshActive();
  void SetSceneRecursive(Scene& scene);
  void MarkTearingDown();

  World* world_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool held_ = false;
  bool destroyRequested_ = false;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->tornDown_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->tornDown_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class F>
bool GameObject::VisitHierarchy(F&& visitor) const {
  if (!visitor(const_cast<GameObject&>(*this))) return false;
  for (const auto& child : children_) {
    if (!child->VisitHierarchy(visitor)) return false;
  }
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return true;
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitHierarchy([&](GameObject& go) {
    if (includeInactive || go.activeInHierarchy()) go.AppendComponents(out);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go != nullptr; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* go = this; go != nullptr; go = go->parent_) {
    if (includeInactive || go->activeInHierarchy()) go->AppendComponents(out);
  }
  return out;
}

// Component's template members, defined here because they need GameObject complete.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
bool Component::TryGetComponent(T*& out) const { return gameObject_->TryGetComponent<T>(out); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
