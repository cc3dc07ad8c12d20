#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"
#include "engine/physics/detail/BodyPool.h"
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
// Fields are grouped by the pass that reads them, most of it once per step for every collider: the sync first,
// then the dynamic bodies' write-back and the pair classification, then the shape queries test against.
struct ColliderBody {
  ColliderBody() = default;
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;
  // The Bullet body goes before the shape and mesh it points at.
  ~ColliderBody() { body.reset(); }

  // ---- sync: the collider's object and Transform (kept here so a step does not go through the components),
  // and the pose and layer last read from (or written to) them.
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  BodyPool::Handle body;
  Vector3 syncedPosition{0.0f, 0.0f, 0.0f};
  Quaternion syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 syncedScale{1.0f, 1.0f, 1.0f};
  int syncedLayer = 0;
  BodyKind kind = BodyKind::Static;
  bool inWorld = false;
  // Moved by a CharacterController (the controller itself or a collider below it).
  bool controlled = false;
  bool isTrigger = false;

  // ---- write-back and pairs
  // The Rigidbody or CharacterController this collider moves with; nullptr for static colliders.
  Component* mover = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* rigidbodyTransform = nullptr;
  // Dynamic: the shape's pose relative to the Rigidbody's object.
  Vector3 offsetPosition{0.0f, 0.0f, 0.0f};
  Quaternion offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Registration order: stable identity for pairs and a deterministic order for query results.
  std::uint64_t order = 0;
  std::uint32_t firstPair = 0xFFFFFFFFu;  // its touching pairs (PairTable)
  std::size_t index = 0;                  // slot in PhysicsWorld::bodies_

  // ---- shape: in world space as of the last sync (what queries test against), and the geometry as of the
  // last rebuild (every geometry change rebuilds).
  WorldShape world;
  ColliderGeometry geometry;
  std::unique_ptr<btCollisionShape> shape;
  // Mesh data, scaled, kept alive for the Bullet mesh interface.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline ColliderBody* BodyOf(const btCollisionObject* object) {
  return object == nullptr ? nullptr : static_cast<ColliderBody*>(object->getUserPointer());
}

}  // namespace engine::detail
