#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

class Component;
class GameObject;
class LifetimeScope;
class World;

// The built, not yet disposed scopes of one World, in the order they were built (scene load order), and the
// parent override brackets (ScopeParentOverride).
class LifetimeScopeRegistry final : public WorldSubsystem {
 public:
  explicit LifetimeScopeRegistry(World& world) : world_(world) {}

  std::vector<LifetimeScope*> scopes() const;
  // The first live scope that is a T.
  template <class T>
  T* Find() const {
    for (LifetimeScope* scope : scopes()) {
      if (auto* typed = dynamic_cast<T*>(scope)) return typed;
    }
    return nullptr;
  }

  // Injects `object`'s tree from the first scope, in load order, that can satisfy all of it; the scope that
  // did, or nullptr (with the last failure in `error`) when none could. A scope that cannot stores nothing in
  // any component of the tree. Never throws a ResolveException.
  LifetimeScope* TryInjectFromLoadedScopes(GameObject& object, std::string* error = nullptr);

  // The innermost open override, or nullptr.
  LifetimeScope* parentOverride() const;
  void BeginParentOverride(LifetimeScope& parent);
  // Closes the innermost bracket naming `parent`.
  void EndParentOverride(LifetimeScope& parent);

 private:
  friend class LifetimeScope;

  void Add(LifetimeScope& scope);
  void Remove(LifetimeScope& scope);

  World& world_;
  std::vector<Ref<LifetimeScope>> scopes_;
  std::vector<Ref<LifetimeScope>> overrides_;
};

}  // namespace engine
