#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Registration.h"
#include "engine/di/Resolver.h"
#include "engine/reflect/TypeName.h"

namespace engine {

class LifetimeScope;

// Collects the registrations of one container; a LifetimeScope hands one to its Configure step. Every
// registration has one instance per container; a registration answers to the types named with As<I...>()
// and AsSelf(), or to its own type when none is named. Registrations made later win single resolution;
// ResolveAll returns them all in order.
//
//   void Configure(engine::ContainerBuilder& builder) override {
//     builder.RegisterComponentInHierarchy<WaveManager>();                  // searched when built
//     builder.Register<EnemyFactory>().As<IEnemyFactory>();                 // made on first request
//     builder.RegisterEntryPoint<LoadingSequenceManager>().AsSelf();        // IInitializable at build
//     builder.Register<SaveSystemLoadingStep>().As<ILoadingStep>();         // ResolveAll<ILoadingStep>()
//     builder.RegisterInstance(*placementStrategy);                        // data asset, by its type
//     builder.RegisterInstance(std::make_shared<TemplateRef<PlayerController>>(player));
//     if (auto* tutorial = builder.FindInLoadedScenes<TutorialManager>())
//       builder.RegisterComponent(*tutorial).AsImplementedInterfaces<ITutorialManager>().AsSelf();
//   }
class ContainerBuilder {
 public:
  template <class T>
  class RegistrationBuilder;

  // A container without a scene: nothing to search in a hierarchy, and Instantiate needs a parent.
  ContainerBuilder() = default;
  // `scene` is where RegisterComponentInHierarchy searches.
  explicit ContainerBuilder(World& world, Scene* scene = nullptr) : world_(&world), scene_(scene) {}

  World* world() const { return world_; }
  Scene* scene() const { return scene_; }

  // Made by the container on first request: T(Resolver&) when it has that constructor, else T().
  template <class T>
  RegistrationBuilder<T> Register();
  template <class T>
  RegistrationBuilder<T> Register(std::function<std::shared_ptr<T>(Resolver&)> factory);
  // An existing object, not owned (data assets, components): it must outlive the container.
  template <class T>
  RegistrationBuilder<T> RegisterInstance(T& instance);
  // An object the container shares ownership of (values such as a TemplateRef).
  template <class T>
  RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance);
  // A component at hand; injected when the container is built.
  template <class T>
  RegistrationBuilder<T> RegisterComponent(T& component);
  // The first T in the scene's hierarchy, inactive objects included, found and injected when the container
  // is built. When there is none, resolving it throws ResolveException.
  template <class T>
  RegistrationBuilder<T> RegisterComponentInHierarchy();
  // Register<T>() answering to the entry-point interfaces T implements (IInitializable, IDisposable).
  template <class T>
  RegistrationBuilder<T> RegisterEntryPoint();

  // Runs after the entry points are initialized.
  void RegisterBuildCallback(std::function<void(Resolver&)> callback) { callbacks_.push_back(std::move(callback)); }

  // The first T on an object of the loaded scenes, in load and hierarchy order. "Active" judges the objects'
  // own flags, so objects of a scene that is still being loaded (held until injected) count as active.
  template <class T>
  T* FindInLoadedScenes(bool includeInactive = false) const;
  // Active by its own and its ancestors' flags, ignoring lifecycle holds.
  static bool IsActiveIgnoringHolds(const GameObject& object);

  // Builds the container under `parent`: finds hierarchy components, injects the registered components,
  // initializes the entry points, runs the build callbacks. The builder is spent afterwards.
  std::shared_ptr<Resolver> Build(std::shared_ptr<Resolver> parent = nullptr);

 private:
  friend class LifetimeScope;

  template <class T>
  RegistrationBuilder<T> Add(detail::Registration::Kind kind);
  std::shared_ptr<Resolver> Build(std::shared_ptr<Resolver> parent, LifetimeScope* scope);

  World* world_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::vector<std::function<void(Resolver&)>> callbacks_;
};

template <class T>
class ContainerBuilder::RegistrationBuilder {
 public:
  explicit RegistrationBuilder(detail::Registration& registration) : registration_(registration) {}

  RegistrationBuilder& AsSelf() {
    Expose<T>();
    return *this;
  }
  template <class... I>
  RegistrationBuilder& As() {
    static_assert((std::is_base_of_v<I, T> && ...), "a registration can only answer to bases of its type");
    (Expose<I>(), ...);
    return *this;
  }
  // The entry-point interfaces T implements: IInitializable (called at build), IDisposable (at dispose).
  RegistrationBuilder& AsEntryPoint() {
    if constexpr (std::is_base_of_v<IInitializable, T>) Expose<IInitializable>();
    if constexpr (std::is_base_of_v<IDisposable, T>) Expose<IDisposable>();
    registration_.explicitExposure = true;
    return *this;
  }
  // C++ cannot list a class's interfaces, so the application ones are named; the entry-point ones are added.
  template <class... I>
  RegistrationBuilder& AsImplementedInterfaces() {
    As<I...>();
    return AsEntryPoint();
  }

 private:
  template <class I>
  void Expose() {
    registration_.explicitExposure = true;
    if (registration_.Find(std::type_index(typeid(I))) != nullptr) return;
    registration_.exposures.push_back(
        {std::type_index(typeid(I)), [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
  }

  detail::Registration& registration_;
};

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::Add(detail::Registration::Kind kind) {
  auto registration = std::make_unique<detail::Registration>();
  registration->kind = kind;
  registration->implementation = std::type_index(typeid(T));
  registration->implementationName = TypeName<T>();
  // With no As/AsSelf it answers to its own type: Build adds that.
  if constexpr (std::is_base_of_v<Component, T>) {
    registration->componentToImplementation = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
  }
  detail::Registration& ref = *registration;
  registrations_.push_back(std::move(registration));
  return RegistrationBuilder<T>(ref);
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::Register() {
  static_assert(std::is_constructible_v<T, Resolver&> || std::is_default_constructible_v<T>,
                "a container-made class needs a constructor taking Resolver& (or a default one)");
  return Register<T>([](Resolver& resolver) {
    if constexpr (std::is_constructible_v<T, Resolver&>) {
      return std::make_shared<T>(resolver);
    } else {
      return std::make_shared<T>();
    }
  });
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::Register(
    std::function<std::shared_ptr<T>(Resolver&)> factory) {
  auto builder = Add<T>(detail::Registration::Kind::Created);
  detail::Registration& r = *registrations_.back();
  r.factory = [factory = std::move(factory)](Resolver& resolver) -> std::shared_ptr<void> { return factory(resolver); };
  if constexpr (std::is_base_of_v<IDisposable, T>) {
    r.asDisposable = [](void* p) -> IDisposable* { return static_cast<T*>(p); };
  }
  return builder;
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::RegisterInstance(T& instance) {
  auto builder = Add<T>(detail::Registration::Kind::Instance);
  detail::Registration& r = *registrations_.back();
  r.instance = std::shared_ptr<void>(std::shared_ptr<void>(), &instance);
  if constexpr (std::is_base_of_v<Object, T>) {
    r.lifeToken = static_cast<const Object&>(instance).LifeToken();
    r.tracked = true;
  }
  return builder;
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::RegisterInstance(std::shared_ptr<T> instance) {
  auto builder = Add<T>(detail::Registration::Kind::Instance);
  detail::Registration& r = *registrations_.back();
  if (!instance) r.missing = "the registered instance is null";
  r.instance = std::move(instance);
  return builder;
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::RegisterComponent(T& component) {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponent takes a component");
  auto builder = Add<T>(detail::Registration::Kind::Component);
  detail::Registration& r = *registrations_.back();
  r.instance = std::shared_ptr<void>(std::shared_ptr<void>(), &component);
  r.lifeToken = static_cast<const Object&>(component).LifeToken();
  r.tracked = true;
  r.component = &component;
  return builder;
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::RegisterComponentInHierarchy() {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponentInHierarchy takes a component type");
  auto builder = Add<T>(detail::Registration::Kind::ComponentInHierarchy);
  registrations_.back()->findInScene = [](Scene& scene) -> Component* {
    for (GameObject* root : scene.GetRootGameObjects()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  };
  return builder;
}

template <class T>
ContainerBuilder::RegistrationBuilder<T> ContainerBuilder::RegisterEntryPoint() {
  static_assert(std::is_base_of_v<IInitializable, T> || std::is_base_of_v<IDisposable, T>,
                "an entry point implements IInitializable or IDisposable");
  auto builder = Register<T>();
  builder.AsEntryPoint();
  return builder;
}

template <class T>
T* ContainerBuilder::FindInLoadedScenes(bool includeInactive) const {
  if (world_ == nullptr) return nullptr;
  T* found = nullptr;
  world_->VisitObjects([&](GameObject& go) {
    if (go.isBeingDestroyed() || (!go.scene().isLoaded() && &go.scene() != scene_)) return true;
    if (includeInactive || IsActiveIgnoringHolds(go)) found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
