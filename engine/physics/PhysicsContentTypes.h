#pragma once

namespace engine {

class TypeRegistry;

// Colliders, Rigidbody and CharacterController as content types.
void RegisterPhysicsContentTypes(TypeRegistry& types);

}  // namespace engine
