#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"

namespace engine {

class LifetimeScopeRegistry;

// An injection scope: a component whose Configure step fills a ContainerBuilder. A scene's scopes are built
// by the SceneManager before any other component of the scene wakes (a scope added in code builds in its
// Awake), and disposed when the component is destroyed, so when its scene unloads. Its parent is the one
// set with SetParent, else the one named by an open ScopeParentOverride while it is built (a scene loader
// names the application scope around a load), else the world's RootScope. Resolution falls back to the parent.
//
//   class GameplayLifetimeScope : public engine::LifetimeScope {
//    public:
//     engine::AssetRef<PlacementStrategy> placementStrategy;
//     template <class V> void Reflect(V& v) { v("placementStrategy", placementStrategy); }
//    protected:
//     void Configure(engine::ContainerBuilder& builder) override {
//       builder.RegisterComponentInHierarchy<WaveManager>();
//       builder.RegisterInstance(*placementStrategy);
//       builder.Register<EnemyFactory>().As<IEnemyFactory>();
//     }
//   };
//   // registered with types.RegisterComponent<GameplayLifetimeScope, engine::LifetimeScope>("GameplayLifetimeScope")
class LifetimeScope : public Component {
 public:
  LifetimeScope() = default;
  ~LifetimeScope() override;

  // Takes effect at the next Build.
  void SetParent(LifetimeScope* parent) { parent_.Reset(parent); }
  // The parent it was built under (or the one set, before building).
  LifetimeScope* parent() const { return parent_.Get(); }
  // An extra configure step, after Configure (scopes made in code, tests).
  void SetConfigure(std::function<void(ContainerBuilder&)> configure) { extraConfigure_ = std::move(configure); }

  // Builds the container once; later calls do nothing. Errors (ResolveException from an entry point, ...)
  // propagate and leave the scope unbuilt.
  void Build();
  bool isBuilt() const { return container_ != nullptr; }
  // Asks for a built scope (see isBuilt): it asserts before Build.
  Resolver& container() const;
  std::shared_ptr<Resolver> sharedContainer() const { return container_; }

  // Disposes the container and leaves the registry of live scopes. Idempotent; also run when destroyed.
  // Answers the disposed container (null when there was none): whoever holds it keeps what it made alive.
  std::shared_ptr<Resolver> DisposeScope();

  template <class V>
  void Reflect(V&) {}

 protected:
  virtual void Configure(ContainerBuilder& builder) { (void)builder; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ContainerBuilder;

  Ref<LifetimeScope> parent_;
  std::function<void(ContainerBuilder&)> extraConfigure_;
  std::shared_ptr<Resolver> container_;
  LifetimeScopeRegistry* registry_ = nullptr;
  bool building_ = false;
};

}  // namespace engine
