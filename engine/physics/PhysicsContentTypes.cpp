/*
 * Enters the physics components in the type registry under the names content uses for them.
 */
#include "engine/physics/PhysicsContentTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsContentTypes(TypeRegistry& types) {
  // Collider goes in first, ahead of the types that name it as their base.
  types.RegisterComponent<Collider>("Collider");
  types.RegisterComponent<BoxCollider, Collider>("BoxCollider");
  types.RegisterComponent<SphereCollider, Collider>("SphereCollider");
  types.RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
  types.RegisterComponent<MeshCollider, Collider>("MeshCollider");
  types.RegisterComponent<PlaneCollider, Collider>("PlaneCollider");
  types.RegisterComponent<CharacterController, Collider>("CharacterController");
  // Rigidbody names no base here: it moves colliders but is not one, unlike CharacterController
  // above.
  types.RegisterComponent<Rigidbody>("Rigidbody");
}

}  // namespace engine
