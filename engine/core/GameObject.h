#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/ObjectList.h"
#include "engine/core/detail/SmallVector.h"

namespace engine {

// A scene object: name, tag, layer, active flag, a Transform and components. Owned by its parent, or by
// its scene when it is a root. Its Transform lives in the same block, right after it.
class GameObject final : public Object {
 public:
  // The Transform and up to one more component are kept inside the object.
  using ComponentList = detail::SmallVector<std::unique_ptr<Component>, 2>;

  ~GameObject() override;

  // Objects live in their world's block pool (see World::CreateGameObject); the block knows its way back.
  static void operator delete(void* block) noexcept;

  const std::string& name() const;
  void SetName(std::string name);
  const std::string& tag() const;
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const;
  int layer() const { return layer_; }
  // 0..31; anything else is refused with an error.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs enable/disable callbacks synchronously; callbacks may change activity again.
  void SetActive(bool value);

  // While held, the object and its subtree do not wake or enable (used to inject a new tree first).
  void HoldLifecycle();
  void ReleaseLifecycle();
  bool isLifecycleHeld() const { return held_; }

  Transform& transform() const;
  Scene& scene() const { return *scene_; }
  World& world() const { return scene_->world(); }
  GameObject* parent() const { return parent_; }
  // In hierarchy order; each element reads as the owning pointer.
  detail::ObjectList::View children() const { return children_ ? children_->view() : detail::ObjectList::View{}; }
  const ComponentList& components() const { return components_; }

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
  friend class detail::ObjectList;

  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  GameObject(Scene& scene, std::string name);
  static void* operator new(std::size_t size, detail::BlockPool& pool);
  static void operator delete(void* block, detail::BlockPool& pool) noexcept;  // when the constructor throws

  Component* AttachComponent(std::unique_ptr<Component> component);
  bool ComputeActive() const;
  void RefreshActive();
  void SetSceneRecursive(Scene& scene);
  // The list this object sits in: its parent's children, or its scene's roots.
  detail::ObjectList& siblings() const { return parent_ != nullptr ? *parent_->children_ : scene_->roots_; }
  detail::ObjectList& childList();

  // Small fields first, in the bytes after Object's; the object and its Transform fill 136 bytes.
  bool activeSelf_ : 1 = true;
  bool activeInHierarchy_ : 1 = false;
  bool held_ : 1 = false;
  bool destroyRequested_ : 1 = false;
  bool tearingDown_ : 1 = false;
  std::uint16_t tag_ = 0;          // index in the world's tag names
  std::uint32_t siblingSlot_ = 0;  // index in siblings(), holes included
  Scene* scene_;
  GameObject* parent_ = nullptr;
  ComponentList components_;
  std::unique_ptr<detail::ObjectList> children_;  // made with the first child; freed before the components
  std::uint32_t name_ : 27;                       // index in the world's names
  std::uint32_t layer_ : 5 = 0;
  std::uint32_t destroySlot_ = kNoSlot;  // index in the world's pending destroys
};

inline Transform& GameObject::transform() const {
  return *reinterpret_cast<Transform*>(reinterpret_cast<std::uintptr_t>(this) + sizeof(GameObject));
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

namespace detail {
// A final component type is matched by its exact dynamic type: the same answer as dynamic_cast without its
// walk of the class hierarchy, which is what the per-frame lookups of the interface pay for.
template <class T>
T* CastComponent(Component* component) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->tornDown_) continue;
    if (auto* t = detail::CastComponent<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->tornDown_) continue;
    if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
  }
}

template <class F>
bool GameObject::VisitHierarchy(F&& visitor) const {
  if (!visitor(const_cast<GameObject&>(*this))) return false;
  if (!children_) return true;
  // By slot, re-reading the count: a visitor may add children.
  for (std::size_t i = 0; i < children_->slotCount(); ++i) {
    const GameObject* child = children_->slot(i);
    if (child != nullptr && !child->VisitHierarchy(visitor)) return false;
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
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
  return gameObject_->TryGetComponent<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
