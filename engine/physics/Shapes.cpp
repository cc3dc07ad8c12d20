/*
 * Turns the fields of the box, sphere, capsule, mesh and plane colliders into the common
 * ColliderGeometry that the physics code reads. Setters store the new value, with sizes held at
 * zero or above, and then call NotifyGeometryChanged. That order matters, because geometry() reads
 * the fields afresh on each call.
 */
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
  center_ = value;
  NotifyGeometryChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
  // Clamped per axis: (-1, 2, 3) becomes (0, 2, 3).
  size_ = glm::max(value, Vector3(0.0f));
  NotifyGeometryChanged();
}

ColliderGeometry BoxCollider::geometry() const {
  ColliderGeometry g;
  g.type = ColliderShapeType::Box;
  g.center = center_;
  g.size = size_;
  return g;
}

void SphereCollider::SetCenter(const Vector3& value) {
  center_ = value;
  NotifyGeometryChanged();
}

void SphereCollider::SetRadius(float value) {
  radius_ = std::max(value, 0.0f);
  NotifyGeometryChanged();
}

ColliderGeometry SphereCollider::geometry() const {
  ColliderGeometry g;
  g.type = ColliderShapeType::Sphere;
  g.center = center_;
  g.radius = radius_;
  return g;
}

void CapsuleCollider::SetCenter(const Vector3& value) {
  center_ = value;
  NotifyGeometryChanged();
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = std::max(value, 0.0f);
  NotifyGeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = std::max(value, 0.0f);
  NotifyGeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Out of range picks the nearest axis: 5 becomes 2 and -1 becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  NotifyGeometryChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
  ColliderGeometry g;
  g.type = ColliderShapeType::Capsule;
  g.center = center_;
  g.radius = radius_;
  g.height = height_;
  g.direction = direction_;
  return g;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // Takes over the caller's buffers; pointers into the old vertex or index data are invalid from
  // here on.
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  NotifyGeometryChanged();
}

ColliderGeometry MeshCollider::geometry() const {
  ColliderGeometry g;
  g.type = ColliderShapeType::Mesh;
  // Points at the collider's own vectors without copying, so the result must not outlive the
  // collider.
  g.vertices = &vertices_;
  g.triangles = &triangles_;
  return g;
}

ColliderGeometry PlaneCollider::geometry() const {
  ColliderGeometry g;
  // A plane has no dimensions, so the other fields keep their defaults.
  g.type = ColliderShapeType::Plane;
  return g;
}

}  // namespace engine
