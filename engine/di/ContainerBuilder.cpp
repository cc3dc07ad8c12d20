#include "engine/di/ContainerBuilder.h"

#include "engine/di/LifetimeScope.h"

namespace engine {

bool ContainerBuilder::IsActiveIgnoringHolds(const GameObject& object) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    if (!go->activeSelf()) return false;
  }
  return true;
}

std::shared_ptr<Resolver> ContainerBuilder::Build(std::shared_ptr<Resolver> parent) {
  return Build(std::move(parent), nullptr);
}

std::shared_ptr<Resolver> ContainerBuilder::Build(std::shared_ptr<Resolver> parent, LifetimeScope* scope) {
  auto resolver = std::make_shared<Resolver>(Resolver::Token{});
  resolver->parent_ = parent;
  resolver->scope_.Reset(scope);
  resolver->world_ = world_;
  for (auto& registration : registrations_) {
    if (!registration->explicitExposure && registration->exposures.empty()) {
      registration->exposures.push_back({registration->implementation, [](void* p) -> void* { return p; }});
    }
    if (registration->kind != detail::Registration::Kind::ComponentInHierarchy) continue;
    Component* found = scene_ != nullptr ? registration->findInScene(*scene_) : nullptr;
    if (found == nullptr) {
      registration->missing =
          scene_ != nullptr
              ? "no " + registration->implementationName + " in the hierarchy of scene \"" + scene_->name() + "\""
              : "the container has no scene to search for " + registration->implementationName;
      continue;
    }
    registration->instance =
        std::shared_ptr<void>(std::shared_ptr<void>(), registration->componentToImplementation(found));
    registration->lifeToken = static_cast<const Object&>(*found).LifeToken();
    registration->tracked = true;
    registration->component = found;
  }
  resolver->registrations_ = std::move(registrations_);
  registrations_.clear();
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  // The scope has its container while the entry points run, so they can reach it.
  if (scope != nullptr) scope->container_ = resolver;
  try {
    resolver->BuildEntries(callbacks);
  } catch (...) {
    if (scope != nullptr) scope->container_.reset();
    resolver->Dispose();
    throw;
  }
  return resolver;
}

}  // namespace engine
