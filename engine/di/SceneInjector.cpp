/*
 * Prepares a scene in stages: it builds the scopes, lists the components, then injects each one
 * that no container build has already served. DisposeScopes gathers scopes the same way but walks
 * them backwards and hands their containers to the caller. Both keep objects as Refs and test them
 * before use, because building, injecting and disposing run other code that may destroy them.
 */
#include "engine/di/SceneInjector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"

namespace engine {

void SceneInjector::Prepare(Scene& scene) {
  std::vector<Ref<LifetimeScope>> scopes;
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (LifetimeScope* scope : root->GetComponentsInChildren<LifetimeScope>(true)) scopes.emplace_back(scope);
  }
  // Scopes on inactive objects build when they wake, like any scope made later.
  for (const auto& scope : scopes) {
    if (scope && ContainerBuilder::IsActiveIgnoringHolds(scope->gameObject())) scope->Build();
  }
  std::vector<LifetimeScope*> built;
  for (const auto& scope : scopes) {
    // Built state is read again here, since scopes on inactive objects were passed over above.
    if (scope && scope->isBuilt()) built.push_back(scope.Get());
  }
  if (built.empty()) return;

  // The components are listed before the first Inject runs, so an Inject that adds or removes
  // components can't disturb the hierarchy walk.
  std::vector<Ref<Component>> components;
  for (GameObject* root : scene.GetRootGameObjects()) {
    root->VisitHierarchy([&](GameObject& go) {
      for (const auto& component : go.components()) components.emplace_back(component.get());
      return true;
    });
  }
  for (const auto& ref : components) {
    Component* component = ref.Get();
    if (component == nullptr || dynamic_cast<LifetimeScope*>(component) != nullptr) continue;
    if (component->InjectsOnDemand()) continue;
    // A scope other than the nearest may have registered this component, so all built ones are
    // asked; otherwise its Inject would run twice.
    const bool done = std::any_of(built.begin(), built.end(), [&](LifetimeScope* s) {
      return s->isBuilt() && s->container().WasInjectedAtBuild(*component);
    });
    if (done) continue;
    LifetimeScope* scope = nullptr;
    // Climbs from the component's own object towards the root. With built scopes on both a parent
    // and a grandparent, the parent's is taken; an unbuilt scope is passed over.
    for (GameObject* go = &component->gameObject(); go != nullptr && scope == nullptr; go = go->parent()) {
      for (LifetimeScope* candidate : go->GetComponents<LifetimeScope>()) {
        if (candidate->isBuilt()) {
          scope = candidate;
          break;
        }
      }
    }
    if (scope == nullptr) scope = built.front();
    scope->container().Inject(*component);
  }
}

std::vector<std::shared_ptr<Resolver>> SceneInjector::DisposeScopes(Scene& scene) {
  std::vector<Ref<LifetimeScope>> scopes;
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (LifetimeScope* scope : root->GetComponentsInChildren<LifetimeScope>(true)) scopes.emplace_back(scope);
  }
  std::vector<std::shared_ptr<Resolver>> disposed;
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
    if (LifetimeScope* scope = it->Get()) {
      if (std::shared_ptr<Resolver> container = scope->DisposeScope()) disposed.push_back(std::move(container));
    }
  }
  return disposed;
}

}  // namespace engine
