/*
 * Holds a sphere's centre and radius, which the setters change and geometry() and Reflect hand
 * out.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; non-uniform scale uses the largest axis.
class SphereCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);

  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    // The base class's fields are visited first, then the sphere's own.
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
  }

 private:
  Vector3 center_{0.0f, 0.0f, 0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
