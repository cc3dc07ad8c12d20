#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in local space, for static ground and walls (a surface, not a solid). Under a Rigidbody it
// only follows its Transform; it is never simulated.
class MeshCollider final : public Collider {
 public:
  // Three indices per triangle. Invalid indices drop their triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("vertices", vertices_);
    v("triangles", triangles_);
  }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
