#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

enum class BodyKind { Static, Kinematic, Dynamic };

// A registered collider's side of the simulation: its Bullet shape and body and what was last synced.
// Owned by the PhysicsWorld; the collider keeps a plain pointer while registered.
struct ColliderBody {
  Collider* collider = nullptr;
  // The collider's object and Transform, and its geometry as of the last rebuild (every geometry change
  // rebuilds), kept here so a step reads them without going through the components.
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  ColliderGeometry geometry;
  // Registration order: stable identity for pairs and a deterministic order for query results.
  std::uint64_t order = 0;
  std::size_t index = 0;  // slot in PhysicsWorld::bodies_
  std::uint32_t firstPair = 0xFFFFFFFFu;  // its touching pairs (PairTable)

  BodyKind kind = BodyKind::Static;
  // The Rigidbody or CharacterController this collider moves with; nullptr for static colliders.
  Component* mover = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* rigidbodyTransform = nullptr;
  // Moved by a CharacterController (the controller itself or a collider below it).
  bool controlled = false;
  bool isTrigger = false;

  std::unique_ptr<btCollisionShape> shape;
  // Mesh data, scaled, kept alive for the Bullet mesh interface.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;

  // Last pose read from (or written to) the Transform, and the layer at that time.
  Vector3 syncedPosition{0.0f, 0.0f, 0.0f};
  Quaternion syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 syncedScale{1.0f, 1.0f, 1.0f};
  int syncedLayer = 0;
  // The shape in world space as of the last sync (what queries test against).
  WorldShape world;
  // Dynamic: the shape's pose relative to the Rigidbody's object.
  Vector3 offsetPosition{0.0f, 0.0f, 0.0f};
  Quaternion offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline ColliderBody* BodyOf(const btCollisionObject* object) {
  return object == nullptr ? nullptr : static_cast<ColliderBody*>(object->getUserPointer());
}

}  // namespace engine::detail
