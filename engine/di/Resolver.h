#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Registration.h"
#include "engine/di/ResolveException.h"
#include "engine/math/MathFwd.h"
#include "engine/reflect/TypeName.h"

namespace engine {

class Component;
class GameObject;
class LifetimeScope;
class Template;
class Transform;
class World;

// A built container: what a scope resolves, injects and instantiates with. Resolution looks in this
// container, then in its parents. Made by ContainerBuilder::Build (a LifetimeScope owns its own).
//
// Injection is explicit: a component overrides `void Inject(Resolver&) override`, a plain class has a
// `void Inject(Resolver&)` member, and container-made classes take `Resolver&` in their constructor.
//
// A tree of objects is injected all or nothing, in two passes: every component's Inject is first called while
// isChecking() is true, and resolves everything it needs but stores none of it; only when every one of them
// could is each called again to store. So a component's Inject resolves first and asks before it stores:
//
//   void Inject(engine::Resolver& resolver) override {
//     WaveManager& foundWaves = resolver.Resolve<WaveManager>();            // required: ResolveException
//     TutorialManager* foundTutorial = resolver.TryResolve<TutorialManager>();  // optional: nullptr
//     if (resolver.isChecking()) return;
//     waves = &foundWaves;
//     tutorial = foundTutorial;
//   }
class Resolver : public std::enable_shared_from_this<Resolver> {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Made by ContainerBuilder::Build only.
  explicit Resolver(Token) {}
  ~Resolver();
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;

  // The instance registered as T here or in a parent (the last registration of T in the nearest container
  // that has one). Container-made instances are made on first request, one per registration.
  template <class T>
  T& Resolve() {
    return *static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), TypeName<T>(), true));
  }
  // nullptr when nothing provides a T; other failures (a missing dependency of T) still throw.
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), TypeName<T>(), false));
  }
  // Every registration of T, in registration order, from the nearest container that has any.
  template <class T>
  std::vector<T*> ResolveAll() {
    std::vector<T*> out;
    for (void* p : ResolveAllRaw(std::type_index(typeid(T)), TypeName<T>())) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <class T>
  bool IsRegistered() const {
    return IsRegisteredRaw(std::type_index(typeid(T)));
  }

  // True while a tree's components resolve without storing (see above). An Inject that resolves anything then
  // must ask; one that does not is a bug that asserts, since it could not be undone if the tree failed.
  bool isChecking() const {
    ++checkQuestions_;
    return checking_;
  }

  // Calls the component's Inject with this resolver, once.
  void Inject(Component& component);
  // A plain object with `void Inject(Resolver&)`.
  template <class T>
  requires(!std::is_base_of_v<Component, T>) && requires(T& t, Resolver& r) { t.Inject(r); }
  void Inject(T& object) { object.Inject(*this); }
  // Every component of `object` and its descendants, inactive ones included, in hierarchy order; components
  // injected on demand too (an explicit call is the demand). All or nothing: when one cannot be injected, none
  // of them stores anything.
  void InjectGameObject(GameObject& object);
  // The same, reporting the first failure in `error` instead of throwing.
  bool TryInjectGameObject(GameObject& object, std::string* error = nullptr);

  // Builds the template's tree, injects all of it (but what is injected on demand), and only then lets it wake. World
  // position and rotation (or the template's own transform when not given); under `parent` when given, else in the
  // active scene.
  GameObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  // The new root's T (a ContentError, and no tree, when the root has none).
  template <class T>
  T& Instantiate(const TemplateRef<T>& source, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr);
  template <class T>
  T& Instantiate(const TemplateRef<T>& source, Transform* parent = nullptr);

  // The parent container, while it lives.
  std::shared_ptr<Resolver> parent() const { return parent_.lock(); }
  // The scope that owns this container; nullptr for containers built without one.
  LifetimeScope* scope() const { return scope_.Get(); }
  World* world() const { return world_; }

  // Whether `component` was injected while this container was built (components it registered).
  bool WasInjectedAtBuild(const Component& component) const;

  // IDisposable of entry points and container-made instances, last made first. Resolving afterwards throws.
  // The instances it made live on until the container goes (last made first), so the components a scene
  // tears down after its scopes are disposed can still unsubscribe from them. Idempotent.
  void Dispose();
  bool isDisposed() const { return disposed_; }

 private:
  friend class ContainerBuilder;

  void* ResolveRaw(std::type_index type, const std::string& name, bool required);
  std::vector<void*> ResolveAllRaw(std::type_index type, const std::string& name);
  bool IsRegisteredRaw(std::type_index type) const;
  // nullptr when none answers to `type` here.
  detail::Registration* FindLocal(std::type_index type) const;
  void* InstanceOf(detail::Registration& registration, const std::string& askedFor);
  void* CastTo(detail::Registration& registration, std::type_index type, const std::string& askedFor);
  void BuildEntries(const std::vector<std::function<void(Resolver&)>>& callbacks);
  void InjectTree(GameObject& object, bool includeOnDemand);
  // The first of the two passes: throws what the first component that cannot resolve throws.
  void CheckAll(const std::vector<Ref<Component>>& components);
  // Instancing: builds held, checks the root (when `rootCheck` is given), injects, positions, releases.
  GameObject& Build(const Template* source, const Vector3* position, const Quaternion* rotation, Transform* parent,
                    const std::string& rootType, bool (*rootCheck)(GameObject&));
  template <class T>
  static T& RootAs(GameObject& root);

  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::vector<detail::Registration*> madeOrder_;  // for Dispose: instances in the order they became live
  std::vector<Ref<Component>> injectedAtBuild_;
  std::weak_ptr<Resolver> parent_;
  Ref<LifetimeScope> scope_;
  World* world_ = nullptr;
  bool disposed_ = false;
  bool checking_ = false;
  // Counted so the checking pass can tell whether an Inject used this resolver, and whether it asked.
  std::uint64_t resolutions_ = 0;
  mutable std::uint64_t checkQuestions_ = 0;
};

template <class T>
T& Resolver::Instantiate(const TemplateRef<T>& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
  GameObject& root = Build(source.Get(), &position, &rotation, parent, TypeName<T>(),
                           [](GameObject& go) { return go.GetComponent<T>() != nullptr; });
  return RootAs<T>(root);
}

template <class T>
T& Resolver::Instantiate(const TemplateRef<T>& source, Transform* parent) {
  GameObject& root = Build(source.Get(), nullptr, nullptr, parent, TypeName<T>(),
                           [](GameObject& go) { return go.GetComponent<T>() != nullptr; });
  return RootAs<T>(root);
}

template <class T>
T& Resolver::RootAs(GameObject& root) {
  T* found = root.GetComponent<T>();
  REDOUBT_ASSERT(found != nullptr, "the instance's " + TypeName<T>() + " was destroyed while waking");
  return *found;
}

}  // namespace engine
