/*
 * Registers the two navigation components with the type registry under string names, which need
 * not match the class names.
 */
#include "engine/nav/NavigationContentTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterNavigationContentTypes(TypeRegistry& types) {
  types.RegisterComponent<NavMeshAgent>("NavMeshAgent");
  types.RegisterComponent<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
