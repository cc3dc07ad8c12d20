/*
 * Opens a parent override in the world's registry on construction and closes it through End, which
 * the destructor also calls. A non-null world pointer marks an override that is still open.
 */
#include "engine/di/ScopeParentOverride.h"

#include "engine/core/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/LifetimeScopeRegistry.h"

namespace engine {

ScopeParentOverride::ScopeParentOverride(LifetimeScope& parent) : world_(&parent.world()), parent_(&parent) {
  world_->Subsystem<LifetimeScopeRegistry>().BeginParentOverride(parent);
}

ScopeParentOverride::~ScopeParentOverride() { End(); }

ScopeParentOverride::ScopeParentOverride(ScopeParentOverride&& other) noexcept
    : world_(other.world_), parent_(other.parent_) {
  // Emptied so that the moved-from object's destructor returns early in End and leaves the
  // override to its new holder.
  other.world_ = nullptr;
  other.parent_ = nullptr;
}

void ScopeParentOverride::End() {
  if (world_ == nullptr) return;
  if (auto* registry = world_->GetSubsystem<LifetimeScopeRegistry>()) registry->EndParentOverride(*parent_);
  world_ = nullptr;
  parent_ = nullptr;
}

}  // namespace engine
