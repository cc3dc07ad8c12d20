#pragma once

namespace engine {

class Scene;

// The step between building a scene's objects (held) and letting them wake: builds the scene's scopes on
// active objects (hierarchy order) and injects every component of the scene from its scope: the nearest
// scope on the object or an ancestor, else the scene's first scope. Components without a scope, and those
// injected on demand, stay as they are. Errors (ResolveException) propagate.
class SceneInjector {
 public:
  static void Prepare(Scene& scene);
  // Disposes the scene's scopes, last built first, while everything they registered still lives; the
  // SceneManager does so before it tears the scene down.
  static void DisposeScopes(Scene& scene);
};

}  // namespace engine
