#pragma once

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

// A collider's shape placed in the world with its object's scale applied.
struct WorldShape {
  ColliderShapeType type = ColliderShapeType::Box;
  Vector3 position{0.0f, 0.0f, 0.0f};  // shape centre (mesh and plane: the object's position)
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere, capsule
  int axis = 1;                           // capsule
  float halfSegment = 0.5f;               // capsule: centre to cap centre
  Vector3 segmentA{0.0f, 0.0f, 0.0f};     // capsule cap centres
  Vector3 segmentB{0.0f, 0.0f, 0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};  // plane
  Vector3 scale{1.0f, 1.0f, 1.0f};   // mesh vertices are scaled by this
};

WorldShape MakeWorldShape(const ColliderGeometry& geometry, const Vector3& objectPosition,
                          const Quaternion& objectRotation, const Vector3& lossyScale);

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
Vector3 ClosestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c);
// Box, sphere, capsule and plane; returns the point itself when it is inside.
Vector3 ClosestPointOnShape(const WorldShape& shape, const Vector3& point);
// Strictly inside a box, sphere or capsule, or below a plane; meshes have no inside.
bool ContainsPoint(const WorldShape& shape, const Vector3& point);
// Brute force over the mesh's triangles (meshes are surfaces).
Vector3 ClosestPointOnMesh(const WorldShape& shape, const ColliderGeometry& geometry, const Vector3& point);
// Mesh vertices in world space.
Vector3 MeshVertexToWorld(const WorldShape& shape, const Vector3& local);
// False for planes (unbounded). Meshes need their vertices.
bool ShapeBounds(const WorldShape& shape, const ColliderGeometry& geometry, Vector3& min, Vector3& max);
// Closed, outward-facing triangles (meshes as given, planes cut to the XZ box [clipMin, clipMax]).
void AppendShapeTriangles(const WorldShape& shape, const ColliderGeometry& geometry, std::vector<Vector3>& vertices,
                          std::vector<int>& triangles, const Vector3& clipMin, const Vector3& clipMax);

}  // namespace engine::detail
