#pragma once

#include <memory>
#include <vector>

namespace engine {

class Resolver;
class Scene;

// The step between building a scene's objects (held) and letting them wake: builds the scene's scopes on
// active objects (hierarchy order) and injects every component of the scene from its scope: the nearest
// scope on the object or an ancestor, else the scene's first scope. Components without a scope, and those
// injected on demand, stay as they are. Errors (ResolveException) propagate.
class SceneInjector {
 public:
  static void Prepare(Scene& scene);
  // Disposes the scene's scopes, last built first, while everything they registered still lives; the
  // SceneManager does so before it tears the scene down, holding the answered containers until the scene's
  // objects are gone, so what a component reaches in its OnDestroy is still there.
  [[nodiscard]] static std::vector<std::shared_ptr<Resolver>> DisposeScopes(Scene& scene);
};

}  // namespace engine
