/*
 * Passes this component's settings to the world's NavMesh, on request or at Start.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() { return world().Subsystem<NavMesh>().Bake(settings_); }

void NavMeshSurface::Start() {
  if (bakeOnStart_) BuildNavMesh();
}

}  // namespace engine
