#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `size` is the full edge length in local units, around `center`.
class BoxCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& value);

  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("size", size_);
  }

 private:
  Vector3 center_{0.0f, 0.0f, 0.0f};
  Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
