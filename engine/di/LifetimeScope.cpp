/*
 * Ties one container to the life of a component: Awake builds it, and OnDestroy or the destructor
 * disposes it. Build settles on a parent container, lets Configure and then the extra step fill a
 * builder, and joins the world's registry only after the builder has succeeded. DisposeScope can
 * run repeatedly, because it returns null once no container is held.
 */
#include "engine/di/LifetimeScope.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/LifetimeScopeRegistry.h"
#include "engine/di/RootScope.h"

namespace engine {

LifetimeScope::~LifetimeScope() { DisposeScope(); }

void LifetimeScope::Build() {
  if (container_ || building_) return;
  building_ = true;
  try {
    auto& registry = world().Subsystem<LifetimeScopeRegistry>();
    LifetimeScope* parent = parent_.Get();
    if (parent == nullptr) {
      LifetimeScope* named = registry.parentOverride();
      // A scope that is built while it is itself the open override must not become its own parent.
      if (named != this) parent = named;
    }
    std::shared_ptr<Resolver> parentContainer;
    if (parent != nullptr) {
      if (!parent->isBuilt()) parent->Build();
      parentContainer = parent->container_;
      parent_.Reset(parent);
    } else if (const auto* root = world().GetSubsystem<RootScope>()) {
      parentContainer = root->container();
    }
    ContainerBuilder builder(world(), &gameObject().scene());
    Configure(builder);
    if (extraConfigure_) extraConfigure_(builder);
    builder.Build(parentContainer, this);
    registry_ = &registry;
    registry.Add(*this);
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
}

Resolver& LifetimeScope::container() const {
  REDOUBT_ASSERT(container_, "LifetimeScope \"" + gameObject().name() + "\" is not built");
  return *container_;
}

std::shared_ptr<Resolver> LifetimeScope::DisposeScope() {
  if (!container_) return nullptr;
  // Moved out first, so isBuilt() is already false during disposal and a nested DisposeScope
  // returns at once.
  std::shared_ptr<Resolver> container = std::move(container_);
  if (registry_ != nullptr) registry_->Remove(*this);
  registry_ = nullptr;
  container->Dispose();
  return container;
}

void LifetimeScope::Awake() { Build(); }

void LifetimeScope::OnDestroy() { DisposeScope(); }

}  // namespace engine
