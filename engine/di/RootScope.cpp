/*
 * Builds the world's root container with a short-lived ContainerBuilder and keeps shared ownership
 * of the result.
 */
#include "engine/di/RootScope.h"

#include "engine/core/Assert.h"
#include "engine/di/ContainerBuilder.h"

namespace engine {

RootScope::~RootScope() {
  // Disposal is explicit because other shared owners could keep the container alive past this
  // point.
  if (container_) container_->Dispose();
}

void RootScope::Build(const std::function<void(ContainerBuilder&)>& configure) {
  REDOUBT_ASSERT(container_ == nullptr, "the root scope is built once");
  ContainerBuilder builder(world_);
  if (configure) configure(builder);
  container_ = builder.Build();
}

}  // namespace engine
