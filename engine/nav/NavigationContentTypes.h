#pragma once

namespace engine {

class TypeRegistry;

// NavMeshAgent and NavMeshSurface as content types.
void RegisterNavigationContentTypes(TypeRegistry& types);

}  // namespace engine
