#pragma once

#include <functional>
#include <memory>

#include "engine/core/WorldSubsystem.h"

namespace engine {

class ContainerBuilder;
class Resolver;
class World;

// The world's root injection scope: the platform services (data directory, preferences, analytics, input,
// screen, scene loading, content, ...) that the app or a test registers once. Every LifetimeScope built without
// a parent resolves through it. It is a subsystem, so it outlives every scene and so every scope that
// inherits it.
class RootScope final : public WorldSubsystem {
 public:
  explicit RootScope(World& world) : world_(world) {}
  ~RootScope() override;

  // Builds the root container once; a second call is a broken set-up and asserts.
  void Build(const std::function<void(ContainerBuilder&)>& configure);
  bool isBuilt() const { return container_ != nullptr; }
  // nullptr before Build.
  const std::shared_ptr<Resolver>& container() const { return container_; }

 private:
  World& world_;
  std::shared_ptr<Resolver> container_;
};

}  // namespace engine
